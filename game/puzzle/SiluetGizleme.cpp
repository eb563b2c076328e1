/*
 * Deactivates its own object once hayvan_butun is active in the hierarchy.
 */
#include "game/puzzle/SiluetGizleme.h"

namespace yapboz {

void SiluetGizleme::Update() {
    if (hayvan_butun && hayvan_butun->activeInHierarchy()) gameObject().SetActive(false);
}

}  // namespace yapboz
