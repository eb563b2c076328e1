/*
 * Flies a star to the counter in physics steps while a coroutine pulses its size frame by frame.
 * The two run independently, so a star may arrive in the middle of its pulse. Arrival raises the
 * count, asks for a save, refreshes the label, pulses the counter and removes the star, in that
 * order.
 */
#include "game/stars/YildizMovement.h"

#include <string>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "game/puzzle/MainCameraComponents.h"
#include "game/stars/PlayerStats.h"
#include "game/stars/YildizCanvas.h"

namespace yapboz {
using namespace engine;

void YildizMovement::Start() {
    StartCoroutine(YildizStart());
    Instantiate(yildizGameObject);
}

// Grows to the limit of 0.6, then shrinks back to the starting scale. A star that starts at 0.6 or
// more skips both loops.
Routine YildizMovement::YildizStart() {
    Vec3 start = transform().localScale();
    while (transform().localScale().x < kBuyumeSiniri.x) {
        transform().localScale(MoveTowards(transform().localScale(), kBuyumeSiniri, buyumeHizi * Time::deltaTime()));
        co_await WaitForFrame();
    }
    while (transform().localScale().x > start.x) {
        transform().localScale(MoveTowards(transform().localScale(), start, kuculme_hizi * Time::deltaTime()));
        co_await WaitForFrame();
    }
}

void YildizMovement::YildizMoeToTarget() {
    transform().position(MoveTowards(transform().position(), MainCameraComponents::yildizTargetPos, hiz * Time::fixedDeltaTime()));
}

void YildizMovement::FixedUpdate() {
    // Several physics steps can fall in one frame; an arrived star waits for its removal unseen.
    if (gameObject().destroyPending()) return;
    YildizMoeToTarget();
    if (!SamePosition(transform().position(), MainCameraComponents::yildizTargetPos)) return;
    // The 1LL makes the sum a long long, so it cannot overflow before Bounded clamps it; at the
    // maximum the count stays put.
    PlayerStats::YildizCount(PlayerStats::Bounded(PlayerStats::YildizCount() + 1LL));
    PlayerStats::SaveSoon();
    if (RichText* label = MainCameraComponents::yildizCountText.get()) label->text(std::to_string(PlayerStats::YildizCount()));
    YildizCanvas::Buyume(true);
    Destroy(&gameObject());
}

}  // namespace yapboz
