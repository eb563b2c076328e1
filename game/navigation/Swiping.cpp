/*
 * Moves the page number at once and lets a coroutine slide the strip after it; is_swiping, held
 * until arrival, keeps two slides from overlapping.
 */
#include "game/navigation/Swiping.h"

#include "engine/core/Time.h"

namespace yapboz {
using namespace engine;

void Swiping::SwipeIleri() {
    if (suanki_sayfa >= sayfa_sayisi || is_swiping) return;
    ++suanki_sayfa;
    is_swiping = true;
    const Vec2 p = rect->anchoredPosition();
    StartCoroutine(Swipe({sagdanSola ? p.x + mesafe : p.x - mesafe, p.y}));
}

void Swiping::SwipeGeri() {
    if (suanki_sayfa < 2 || is_swiping) return;
    --suanki_sayfa;
    is_swiping = true;
    const Vec2 p = rect->anchoredPosition();
    StartCoroutine(Swipe({sagdanSola ? p.x - mesafe : p.x + mesafe, p.y}));
}

Routine Swiping::Swipe(Vec2 vect) {
    for (bool bitti = false; !bitti;) {
        rect->anchoredPosition(MoveTowards(rect->anchoredPosition(), vect, hiz * Time::deltaTime()));
        // The slide ends on exact equality, so MoveTowards has to land on the target itself; a
        // speed of 0 would leave is_swiping set.
        if (rect->anchoredPosition().x == vect.x) {
            is_swiping = false;
            bitti = true;
        }
        co_await WaitForFrame();
    }
}

}  // namespace yapboz
