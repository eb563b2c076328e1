#include "game/ads/Reklamlar.h"

namespace yapboz {

void Reklamlar::Sayac(int value) {
    sayac = value;
    OnSayacChanged();
}

// The advertising service arrives with its own work; until then openings are only counted.
void Reklamlar::OnSayacChanged() {}

}  // namespace yapboz
