#pragma once
// A small scene pair that exercises the engine end to end: objects, a timed sequence, a template
// copy and a scene switch.
#include "engine/core/Engine.h"

namespace yapboz {

void RegisterDemoScenes(engine::Engine& engine);

}  // namespace yapboz
