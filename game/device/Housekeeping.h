#pragma once
// The device side kept in order: the frame rate, memory clean-up (and the desktop cursor), a
// plain keeper of run-long objects, the preference wipe and the Android update manager.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Template.h"

namespace yapboz {

class FrameRateManager : public engine::Component {
public:
    static constexpr int kFrameRate = 60;
    int vsyncCount = 0;  // kept for the scene editor; the rate alone paces the game

    void Awake() override;
    void OnApplicationFocus(bool focused) override;
};

class RamManagement : public engine::Component {
public:
    // A full collection every this many frames: about once a second at 60 frames a second.
    static constexpr int kCollectEvery = 60;
    static inline engine::Ref<RamManagement> instance;
    std::shared_ptr<engine::Sprite> cursorTexture;

    // Whether the engine's frame count asks for a collection.
    static bool CollectsAt(std::int64_t frame) { return frame % kCollectEvery == 0; }

    void Awake() override;
    void Update() override;
    void OnSceneLoaded(const engine::Scene& scene) override;

    static void ResetForNewRun() { instance.reset(); }
};

class DontDestroyObject : public engine::Component {
public:
    static inline engine::Ref<DontDestroyObject> instance;

    void Awake() override;

    static void ResetForNewRun() { instance.reset(); }
};

class DeletePrefabs : public engine::Component {
public:
    bool delete_ = false;  // "delete": wipe every stored preference on creation

    void Awake() override;
};

class UpdateControl : public engine::Component {
public:
    engine::Template updateManager;

    void Start() override;
};

}  // namespace yapboz
