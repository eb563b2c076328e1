/*
 * Shows one of two objects at start: anasayfa when SonrakiSahne() is empty, otherwise ileri.
 */
#include "game/stars/IleriCanvas.h"

#include "game/puzzle/MainCameraComponents.h"

namespace yapboz {

void IleriCanvas::Start() {
    if (MainCameraComponents::SonrakiSahne().empty())
        anasayfa->SetActive(true);
    else
        ileri->SetActive(true);
}

}  // namespace yapboz
