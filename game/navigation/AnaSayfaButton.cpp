/*
 * Wires the button at start to the page of the category current then; a press shortens the scene
 * history, shows the loading screen and starts the load.
 */
#include "game/navigation/AnaSayfaButton.h"

#include "engine/scene/SceneManager.h"
#include "game/navigation/GeriButton.h"
#include "game/navigation/NavigationTexts.h"
#include "game/navigation/SceneLoadScreen.h"

namespace yapboz {
using namespace engine;

void AnaSayfaButton::Start() {
    yapbozTur = YapbozTur::yapbozTuru;
    buton = GetComponent<Button>();
    const int deger = static_cast<int>(yapbozTur);
    if (deger < 1 || deger > 8 || !buton) return;
    buton->AddClick(LoadSceneAct(PageScene(yapbozTur)));
}

std::function<void()> AnaSayfaButton::LoadSceneAct(std::string name) {
    return [this, name] {
        if (IsCategoryPageScene(name)) StartCoroutine(SayfayaDon(name));
    };
}

Routine AnaSayfaButton::SayfayaDon(std::string name) {
    auto& sceneler = GeriButton::sceneler;
    // A history of home, category page, puzzle loses the puzzle; a single entry is kept.
    // OncekiScene is derived from the list, so it is updated afterwards.
    if (sceneler.size() > 1) sceneler.pop_back();
    GeriButton::OncekiSceneGuncelle();
    SceneLoadScreen::Show();
    co_await WaitForSeconds(0.2);
    SceneLoadScreen::asyncOperation = SceneManager::LoadSceneAsync(name);
}

}  // namespace yapboz
