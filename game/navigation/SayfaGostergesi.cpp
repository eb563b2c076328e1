/*
 * Copies the page number and count of a Swiping strip onto its arrows and dots at every update, so
 * it keeps no state that could drift from the strip.
 */
#include "game/navigation/SayfaGostergesi.h"

#include "engine/core/Object.h"

namespace yapboz {
using namespace engine;

namespace {
constexpr Color kDolu{1, 1, 1, 1};
constexpr Color kBos{1, 1, 1, 0.4f};
}  // namespace

void SayfaGostergesi::Update() {
    Swiping* s = swiping.get();
    if (!s) return;
    const bool tekSayfa = s->sayfa_sayisi <= 1;
    if (Button* b = geri.get()) {
        b->gameObject().SetActive(!tekSayfa);
        b->interactable = s->suanki_sayfa > 1;
    }
    if (Button* b = ileri.get()) {
        b->gameObject().SetActive(!tekSayfa);
        b->interactable = s->suanki_sayfa < s->sayfa_sayisi;
    }
    // Dots count from 0 and pages from 1: on page 3 the dot at index 2 is filled.
    for (std::size_t i = 0; i < noktalar.size(); ++i)
        if (UIImage* n = noktalar[i].get()) n->color = static_cast<int>(i) + 1 == s->suanki_sayfa ? kDolu : kBos;
}

}  // namespace yapboz
