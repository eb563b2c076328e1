#pragma once
// Owns the pointing hand that invites the child to tap the finished figure. It sits on an active
// object of its own, since the hand itself starts hidden.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace yapboz {

class ElCikmasi : public engine::Component {
public:
    engine::Ref<engine::Object> el;
    // The hand of the current scene.
    static inline engine::Ref<engine::Object> _el;

    static void ElVisible(bool isVisible);

    void Awake() override;

    static void ResetStatics() { _el.reset(); }
};

}  // namespace yapboz
