/*
 * Sets the panel's shared price and name before opening it, since opening reads both.
 */
#include "game/stars/KilitliButton.h"

#include "game/stars/KilitKanvas.h"

namespace yapboz {

void KilitliButton::Click() {
    KilitKanvas::KilitAcmaFiyat = fiyat;
    KilitKanvas::KilitliButonName = buttonName;
    kilitKanvas->OpenKilitAcmaPanelAK();
}

}  // namespace yapboz
