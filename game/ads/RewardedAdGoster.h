#pragma once
// A control's hook for rewarded advertisements, which the game does not offer: no stars are
// ever given for watching one.
#include "engine/core/Component.h"

namespace yapboz {

class RewardedAdGoster : public engine::Component {
public:
    void ShowRewardedAd() {}
};

}  // namespace yapboz
