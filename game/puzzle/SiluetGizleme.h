#pragma once
// Hides the place markers once the whole figure shows: as the finished figure grows, the marker
// behind it would peek out round its edge as a pale fringe.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace yapboz {

class SiluetGizleme : public engine::Component {
public:
    engine::Ref<engine::Object> hayvan_butun;  // the whole figure, shown by the completion

    void Update() override;
};

}  // namespace yapboz
