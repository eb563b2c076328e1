/*
 * Applies the language's reading direction to a page, once in Awake and again on each language
 * change until OnDestroy ends the subscription.
 */
#include "game/navigation/OkumaYonu.h"

#include "engine/core/Object.h"
#include "game/language/Diller.h"
#include "game/language/LabelPair.h"

namespace yapboz {
using namespace engine;

bool OkumaYonu::SagdanSola() { return ArabicLabels(); }

void OkumaYonu::Uygula() {
    const bool hedef = SagdanSola();
    // Mirroring undoes itself: 300 becomes -300, and a second pass would bring back 300. Places
    // therefore flip only when the direction changes, while pictures and the strip's flag are
    // simply set again.
    if (hedef != sagdanSola_) {
        sagdanSola_ = hedef;
        // Mirroring the places as they are now, the strip included, keeps the page in view.
        for (const auto& r : aynalananlar)
            if (RectTransform* rect = r.get()) {
                const Vec2 p = rect->anchoredPosition();
                rect->anchoredPosition({-p.x, p.y});
            }
    }
    for (const YonluResim& y : yonluResimler)
        if (UIImage* image = y.resim.get()) image->sprite = hedef ? y.sagdanSola : y.soldanSaga;
    if (Swiping* s = swiping.get()) s->sagdanSola = hedef;
}

void OkumaYonu::Awake() {
    Uygula();
    dilAboneligi_ = Diller::SubscribeDilCahnged([this] { Uygula(); });
}

void OkumaYonu::OnDestroy() {
    if (dilAboneligi_) Diller::UnsubscribeDilCahnged(dilAboneligi_);
    dilAboneligi_ = 0;
}

}  // namespace yapboz
