#include "game/navigation/AnasayfaBack.h"

#include "engine/scene/SceneManager.h"
#include "game/common/YapbozTur.h"
#include "game/navigation/GeriButton.h"
#include "game/navigation/NavigationTexts.h"

namespace yapboz {
using namespace engine;

void AnasayfaBack::Start() {
    buton = GetComponent<Button>();
    if (buton) buton->AddClick([] {
        // Home again is where the way back starts: the history is cut back to it and no category
        // is current, as when the back key leads home.
        GeriButton::GecmisiKes(kAnaSayfa);
        YapbozTur::yapbozTuru = YapbozTurleri::None;
        SceneManager::LoadSceneAsync(kAnaSayfa);
    });
}

}  // namespace yapboz
