#pragma once
// Makes each balloon a little different and lets it float up: a small random size change, a
// body with negative gravity and air drag, and a pointer box so a tap can pop it.
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody2D.h"

namespace yapboz {

class RandomGravity : public engine::Component {
public:
    std::array<float, 2> gravity_range{-0.65f, -0.9f};
    engine::Ref<engine::Rigidbody2D> rb;
    bool collider_ekle = true;

    void Start() override;
};

}  // namespace yapboz
