#pragma once
// Everything the game puts into the engine at start: scenes, object templates, and how the player
// opens a scene.
#include <memory>
#include <string>

#include "engine/core/Engine.h"

namespace yapboz {

// The scene the game starts in; the objects that live for the whole run are created there.
inline constexpr const char* kStartScene = "anasayfa";

void RegisterGame(engine::Engine& engine);

// Opens a scene as the player would reach it (a page prepares what the scene needs first).
std::shared_ptr<engine::AsyncOperation> OpenScene(const std::string& name);

// Forgets the process-wide state of a run (tests start several runs in one process).
void ResetGameState();

}  // namespace yapboz
