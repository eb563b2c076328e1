#include "game/scenes/GameRegistry.h"

#include "game/language/LanguageObjects.h"
#include "game/puzzle/MainCameraComponents.h"
#include "game/scenes/Catalogue.h"
#include "game/scenes/DemoScenes.h"
#include "game/scenes/PuzzleTemplate.h"
#include "game/scenes/RewardObjects.h"
#include "game/scenes/ShowcaseScene.h"

namespace yapboz {

void RegisterGame(engine::Engine& engine) {
    // Until the home page exists the start scene is a plain holder for the run-long objects.
    engine.RegisterScene(kStartScene, [] {
        CreateLanguageObjects();
        CreateRunLongRewardObjects();
    });
    RegisterDemoScenes(engine);
    RegisterPuzzleScenes(engine);
    RegisterRewardTemplates(engine);
    RegisterShowcaseScene(engine);
}

std::shared_ptr<engine::AsyncOperation> OpenScene(const std::string& name) {
    if (const PuzzleEntry* puzzle = FindPuzzle(name)) OpenCategory(puzzle->category);
    return engine::Engine::Current().LoadSceneAsync(name);
}

void ResetGameState() {
    ResetLanguageState();
    MainCameraComponents::ResetStatics();
    ResetRewardState();
}

}  // namespace yapboz
