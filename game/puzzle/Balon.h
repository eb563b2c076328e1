#pragma once
// A balloon of the completion sequence: a tap pops it into a pop object (sound), a burst of
// particles and one star that flies to the star counter.
#include <vector>

#include "engine/core/Component.h"
#include "engine/scene/Template.h"

namespace yapboz {

class Balon : public engine::Component {
public:
    std::vector<engine::Template> yildizlar;
    engine::Template patlama;
    engine::Template patlama_particle;

    void OnMouseDown() override;
};

}  // namespace yapboz
