#pragma once
// Tells back navigation which panel of this room is on top now (null: none).
#include "engine/core/Object.h"

namespace yapboz {

void UstPanel(engine::Object* panel);

}  // namespace yapboz
