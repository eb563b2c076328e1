#pragma once
// A small burst of stars where a piece snaps: the object's children fly outward, shrink and fade,
// then the object removes itself. Nothing else removes these copies.
#include "engine/core/Component.h"

namespace yapboz {

class StarBurst : public engine::Component {
public:
    float lifetime = 0.6f;  // seconds
    float speed = 3.0f;     // world units per second at the start, slowing to a stop

    void Update() override;

private:
    float age_ = 0;
};

}  // namespace yapboz
