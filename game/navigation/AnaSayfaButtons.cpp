#include "game/navigation/AnaSayfaButtons.h"

#include "game/navigation/GeriButton.h"

namespace yapboz {
using namespace engine;

namespace {
void PanelAK(Object& panel) {
    panel.SetActive(!panel.activeSelf());
    // Closed here, the panel stays registered until the back key takes it off the list.
    GeriButton::En_ustteki_obje(panel.activeInHierarchy() ? &panel : nullptr);
}
}  // namespace

void AnaSayfaButtons::AyarPanelAK() { PanelAK(*ayarlar); }
void AnaSayfaButtons::JenerikAK() { PanelAK(*jenerik); }

}  // namespace yapboz
