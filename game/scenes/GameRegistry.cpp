#include "game/scenes/GameRegistry.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "game/ads/Reklamlar.h"
#include "game/device/DeviceObjects.h"
#include "game/language/LanguageObjects.h"
#include "game/notifications/Notifications.h"
#include "game/puzzle/MainCameraComponents.h"
#include "game/navigation/GeriButton.h"
#include "game/navigation/NavigationObjects.h"
#include "game/navigation/NavigationTexts.h"
#include "game/pages/AlertDialogTemplate.h"
#include "game/pages/CategoryPage.h"
#include "game/pages/HomePage.h"
#include "game/photos/PhotoScenes.h"
#include "game/scenes/AdObjects.h"
#include "game/catalogue/Catalogue.h"
#include "game/scenes/PuzzleTemplate.h"
#include "game/scenes/RewardObjects.h"
#include "game/scenes/RunLongObjects.h"

namespace yapboz {

void RegisterGame(engine::Engine& engine) {
    engine.RegisterScene(kStartScene, [] {
        CreateRunLongObjects();
        BuildHomePage();
        CreateBackgroundMusic();  // after the home page's sound switch has its say
    });
    RegisterCategoryPages(engine);
    RegisterPuzzleScenes(engine);
    RegisterPhotoScenes(engine);
    RegisterRewardTemplates(engine);
    RegisterAlertDialogTemplate(engine);
    RegisterDeviceTemplates(engine);
}

namespace {
// A puzzle opened straight from the home page is reached through its category page, which the
// history then holds as a player's would: the back key leads there.
void PassThrough(const std::string& page) {
    auto& sceneler = GeriButton::sceneler;
    if (sceneler.size() != 1 || sceneler.front() != kAnaSayfa || !IsCategoryPageScene(page)) return;
    sceneler.push_back(page);
    GeriButton::OncekiSceneGuncelle();
}
}  // namespace

std::shared_ptr<engine::AsyncOperation> OpenScene(const std::string& name) {
    YapbozTurleri category = YapbozTurleri::None;
    if (const PuzzleEntry* puzzle = FindPuzzle(name)) {
        OpenCategory(puzzle->category);
        if (engine::Engine::Current().CanBeLoaded(name)) PassThrough(PageScene(puzzle->category));
    } else if (CategoryOfPage(name, category) && category != YapbozTurleri::None) {
        OpenCategory(category);
    }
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
    ResetNavigationState();
    ResetDeviceState();
    ResetPhotoState();
}

}  // namespace yapboz
