/*
 * Adds its click to the Button on the same object at start; without one, nothing is wired.
 */
#include "game/navigation/AnasayfaBack.h"

#include "engine/scene/SceneManager.h"
#include "game/navigation/NavigationTexts.h"

namespace yapboz {
using namespace engine;

void AnasayfaBack::Start() {
    buton = GetComponent<Button>();
    if (buton) buton->AddClick([] { SceneManager::LoadSceneAsync(kAnaSayfa); });
}

}  // namespace yapboz
