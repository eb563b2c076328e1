/*
 * Polls the star count, the price callback and the reading direction, and redraws the bars, count
 * text and open button only when one differs from the values last shown.
 */
#include "game/stars/KilitGostergesi.h"

#include <algorithm>
#include <string>

#include "engine/core/Object.h"
#include "game/language/LabelPair.h"
#include "game/stars/PlayerStats.h"

namespace yapboz {
using namespace engine;

// With no price callback the price counts as 0, so any non-negative count is enough.
bool KilitGostergesi::Yeterli() const { return PlayerStats::YildizCount() >= (fiyat ? fiyat() : 0); }

void KilitGostergesi::Update() {
    const int yildiz = PlayerStats::YildizCount();
    const int bedel = fiyat ? fiyat() : 0;
    const bool sagdanSola = ArabicLabels();  // a bar fills the way the language reads
    if (yildiz == yildiz_ && bedel == fiyat_ && sagdanSola == sagdanSola_) return;
    yildiz_ = yildiz;
    fiyat_ = bedel;
    sagdanSola_ = sagdanSola;
    // A damaged count may be negative or far above any price; the bar shows neither.
    const float dolu = bedel <= 0 ? 1.0f : std::clamp(static_cast<float>(yildiz) / static_cast<float>(bedel), 0.0f, 1.0f);
    for (const auto& d : dolgular) {
        if (RectTransform* r = d.get()) {
            // With 30 stars against a price of 40, dolu is 0.75: the bar spans 0 to 0.75 of its
            // parent's width, or 0.25 to 1 in Arabic.
            r->anchorMin({sagdanSola ? 1 - dolu : 0, 0});
            r->anchorMax({sagdanSola ? 1 : dolu, 1});
            r->gameObject().SetActive(dolu > 0);
        }
    }
    const std::string sayi = std::to_string(std::max(yildiz, 0)) + " / " + std::to_string(std::max(bedel, 0));
    for (const auto& s : sayilar)
        if (Text* t = s.get()) t->text(sayi);
    // Same comparison as Yeterli(), on the unclamped values.
    const bool yeterli = yildiz >= bedel;
    if (UIImage* z = acZemin.get()) z->color = yeterli ? kAcilir : kAcilmaz;
    if (UIImage* i = acIkon.get()) i->sprite = yeterli ? acikKilit : kapaliKilit;
}

}  // namespace yapboz
