/*
 * Links each button to a scene and a category, then opens the page in a coroutine that spans a
 * frame and a short wait.
 */
#include "game/navigation/AnasayfaIslevleri.h"

#include "engine/scene/SceneManager.h"
#include "game/language/Diller.h"
#include "game/navigation/SceneLoadScreen.h"

namespace yapboz {
using namespace engine;

void AnasayfaIslevleri::Start() {
    open_animals_homepage->AddClick([this] { OpenScene("hayvanlaranasayfa", YapbozTurleri::Hayvanlar); });
    open_professions_homepage->AddClick([this] { OpenScene("meslekleranasayfa", YapbozTurleri::Meslekler); });
    open_fruits_homepage->AddClick([this] { OpenScene("meyvelervesebzeler", YapbozTurleri::MeyvelerVeSebzeler); });
}

void AnasayfaIslevleri::OpenScene(const std::string& sceneName, YapbozTurleri yapbozTuru) {
    // Tested before the category is touched, so a scene that cannot be loaded changes nothing.
    if (!SceneManager::CanBeLoaded(sceneName)) return;
    StartCoroutine(KategoriAc(sceneName, yapbozTuru));
}

// sceneName is taken by value because the coroutine runs on after OpenScene and its reference are
// gone.
Routine AnasayfaIslevleri::KategoriAc(std::string sceneName, YapbozTurleri yapbozTuru) {
    YapbozTur::yapbozTuru = yapbozTuru;
    co_await WaitForFrame();
    SceneLoadScreen::Show();
    co_await WaitForSeconds(0.2);
    SceneLoadScreen::asyncOperation = SceneManager::LoadSceneAsync(sceneName);
    Diller::DilDosyasiAl();
}

}  // namespace yapboz
