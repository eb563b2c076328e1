/*
 * Subscribes to the count in Awake and writes the present count in Start, so the label is filled
 * even if no change is announced. The animator is shared by the class, which lets an arriving star
 * ask for the pulse without knowing the counter object.
 */
#include "game/stars/YildizCanvas.h"

#include <string>

#include "engine/core/Object.h"
#include "game/stars/PlayerStats.h"

namespace yapboz {
using namespace engine;

void YildizCanvas::Buyume(bool value) {
    buyume = value;
    OnYildizGeldi();
}

void YildizCanvas::OnYildizGeldi() {
    // With no live counter the request is dropped quietly.
    if (Animator* a = anim.get()) a->Play(kBuyumeState);
}

void YildizCanvas::OnCahngedYildizCount(int count) {
    if (RichText* label = yildizCount.get()) label->text(std::to_string(count));
}

void YildizCanvas::Awake() {
    anim = GetComponent<Animator>();
    subscription_ = PlayerStats::YildizCountChanged.Subscribe([this](int count) { OnCahngedYildizCount(count); });
}

void YildizCanvas::Start() { OnCahngedYildizCount(PlayerStats::YildizCount()); }

void YildizCanvas::OnDestroy() {
    if (subscription_) PlayerStats::YildizCountChanged.Unsubscribe(subscription_);
    // Zero marks the subscription as gone.
    subscription_ = 0;
}

void YildizCanvas::ResetForNewRun() {
    buyume = false;
    anim.reset();
}

}  // namespace yapboz
