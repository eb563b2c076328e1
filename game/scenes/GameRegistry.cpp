#include "game/scenes/GameRegistry.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/platform/Host.h"
#include "engine/render/Camera.h"
#include "game/ads/Reklamlar.h"
#include "game/device/DeviceObjects.h"
#include "game/language/Diller.h"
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

namespace {
// What a scene shows that a page may still be fetching: a puzzle's figure, and the voices, calls
// and pictures of its celebration; a category page's buttons. The home page's own come with the game.
std::vector<std::string> FetchedResourcesOf(const std::string& scene) {
    if (const PuzzleEntry* puzzle = FindPuzzle(scene))
        return {puzzle->picture, "Sesler/" + Name(Diller::language) + "/", "Sounds/Calls/", "Pictures/UI/"};
    std::vector<std::string> thumbs;
    YapbozTurleri category = YapbozTurleri::None;
    if (!CategoryOfPage(scene, category)) return thumbs;
    // (named whether or not they are there yet: a page fetching them has none of them so far)
    for (const PuzzleEntry& e : PuzzleCatalogue()) {
        std::string thumb = FigureIn(e.picture, "Pictures/Thumbs");
        if (e.category == category && !thumb.empty()) thumbs.push_back(std::move(thumb));
    }
    return thumbs;
}
}  // namespace

void RegisterGame(engine::Engine& engine) {
    engine.sceneReady = [](const std::string& scene) {
        const std::vector<std::string> needed = FetchedResourcesOf(scene);
        return needed.empty() || !engine::ResourcesArriving(needed);
    };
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
