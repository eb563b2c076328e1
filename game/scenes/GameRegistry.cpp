#include "game/scenes/GameRegistry.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "game/ads/Reklamlar.h"
#include "game/language/LanguageObjects.h"
#include "game/puzzle/MainCameraComponents.h"
#include "game/notifications/Notifications.h"
#include "game/scenes/AdObjects.h"
#include "game/scenes/Catalogue.h"
#include "game/scenes/NotificationObjects.h"
#include "game/scenes/PuzzleTemplate.h"
#include "game/scenes/RewardObjects.h"

namespace yapboz {

void RegisterGame(engine::Engine& engine) {
    // Until the home page exists the start scene is a plain holder for the run-long objects.
    engine.RegisterScene(kStartScene, [] {
        engine::Object* camera = engine::Object::Create("Main Camera");
        camera->tag("MainCamera");
        camera->AddComponent<engine::Camera>()->orthographicSize = 7.5644445f;
        CreateLanguageObjects();
        CreateRunLongRewardObjects();
        CreateRunLongAdObjects();
        CreateRunLongNotificationObjects();
    });
    RegisterPuzzleScenes(engine);
    RegisterRewardTemplates(engine);
}

std::shared_ptr<engine::AsyncOperation> OpenScene(const std::string& name) {
    if (const PuzzleEntry* puzzle = FindPuzzle(name)) OpenCategory(puzzle->category);
    return engine::Engine::Current().LoadSceneAsync(name);
}

void ResetGameState() {
    engine::AudioListener::volume(1);
    ResetLanguageState();
    MainCameraComponents::ResetStatics();
    ResetRewardState();
    Reklamlar::ResetForNewRun();
    UseTestAds(false);
    Notifications::ResetForNewRun();
}

}  // namespace yapboz
