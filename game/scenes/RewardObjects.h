#pragma once
// The reward of a puzzle as scene content: the templates a celebration copies (balloons, pops,
// stars, their sounds and particles, the star counter), the objects the puzzle scene holds for it,
// and the run-long star counter of the start-up scene.
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "game/puzzle/MainCameraComponents.h"

namespace yapboz {

// Template paths the reward copies.
inline constexpr const char* kBalonColours[] = {"red", "orange", "yellow", "green", "blue", "purple", "pink"};
std::string BalonTemplatePath(const std::string& colour);  // "Prefabs/Balon_red", ...
inline constexpr const char* kPatlamaTemplate = "Prefabs/BalonPatlama";
inline constexpr const char* kPatlamaParticleTemplate = "Prefabs/BalonPatlamaParticle";
inline constexpr const char* kYildizTemplate = "Prefabs/Yildiz";
inline constexpr const char* kYildizSoundTemplate = "Prefabs/YildizSound";
inline constexpr const char* kYildizParticleBittiTemplate = "Prefabs/YildizParticleBitti";
inline constexpr const char* kYildizCanvasTemplate = "Prefabs/YildizCanvas";
inline constexpr const char* kIleriCanvasTemplate = "Prefabs/IleriAnasayfaButCanvas";

void RegisterRewardTemplates(engine::Engine& engine);

// The start-up scene's share of the run-long objects: the star counter.
void CreateRunLongRewardObjects();

// Forgets the reward's process-wide state (stars in memory, pop counter, counter, hand).
void ResetRewardState();

}  // namespace yapboz
