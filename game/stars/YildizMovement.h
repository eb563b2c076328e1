#pragma once
// One star released by a popped balloon: it pulses in size while it flies to the star counter,
// and on arrival adds one star, refreshes the counter and makes it pulse, then goes away.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/scene/Template.h"

namespace yapboz {

class YildizMovement : public engine::Component {
public:
    float hiz = 120;
    float buyumeHizi = 0.4f;
    float kuculme_hizi = 1;
    engine::Template yildizGameObject;

    static constexpr engine::Vec3 kBuyumeSiniri{0.6f, 0.6f, 0.6f};

    void Start() override;
    void FixedUpdate() override;
    void YildizMoeToTarget();
    engine::Routine YildizStart();
};

}  // namespace yapboz
