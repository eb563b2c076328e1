/*
 * Fills a label pair from the interface dictionary at the start and again on each language change,
 * until the component is destroyed.
 */
#include "game/language/ArayuzYazisi.h"

#include "engine/core/Object.h"
#include "game/language/Diller.h"
#include "game/language/LabelPair.h"

namespace yapboz {
using namespace engine;

void ArayuzYazisi::Start() {
    Yenile();
    Ref<ArayuzYazisi> self = this;
    abonelik_ = Diller::SubscribeDilCahnged([self] {
        if (ArayuzYazisi* y = self.get()) y->Yenile();
    });
}

void ArayuzYazisi::OnDestroy() {
    // Zero marks no subscription, so a call without an earlier Start, or a second call,
    // unsubscribes nothing.
    if (abonelik_) Diller::UnsubscribeDilCahnged(abonelik_);
    abonelik_ = 0;
}

void ArayuzYazisi::Yenile() {
    ShowLabelPair(yazi.get(), yazi_arapca.get());
    auto it = Diller::ui_dict.find(anahtar);
    if (it == Diller::ui_dict.end()) return;
    if (Text* t = yazi.get()) t->text(it->second);
    if (RichText* t = yazi_arapca.get()) t->text(it->second);
}

}  // namespace yapboz
