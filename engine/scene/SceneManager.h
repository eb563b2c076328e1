#pragma once
// Scene loading as the game sees it: by name, always in the background.
#include <memory>
#include <string>

#include "engine/core/Engine.h"

namespace engine {

class SceneManager {
public:
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name) {
        return Engine::Current().LoadSceneAsync(name);
    }
    static bool CanBeLoaded(const std::string& name) { return Engine::Current().CanBeLoaded(name); }
    static const Scene& GetActiveScene() { return Engine::Current().activeScene(); }
    static Event<const Scene&, const Scene&>& activeSceneChanged() { return Engine::Current().activeSceneChanged(); }
    static Event<const Scene&>& sceneLoaded() { return Engine::Current().sceneLoaded(); }
};

}  // namespace engine
