/*
 * Publishes the scene's hand in a static reference, so ElVisible needs no instance.
 */
#include "game/puzzle/ElCikmasi.h"

namespace yapboz {

void ElCikmasi::Awake() { _el = el; }

void ElCikmasi::ElVisible(bool isVisible) {
    if (engine::Object* hand = _el.get()) hand->SetActive(isVisible);
}

}  // namespace yapboz
