#pragma once
// Put on the finished figure at the end of the completion sequence: a tap replays its sound,
// growth and spoken name, one answer at a time.
#include "engine/core/Component.h"

namespace yapboz {

class OnMouseAdding : public engine::Component {
public:
    void OnMouseDown() override;
};

}  // namespace yapboz
