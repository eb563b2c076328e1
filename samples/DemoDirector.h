#pragma once
// Runs the demo scene: shows a star copied from a template, then moves on to the next scene.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace yapboz {

class DemoDirector : public engine::Component {
public:
    float waitSeconds = 1.0f;
    std::string nextScene = "demo_next";

    void Start() override;

private:
    engine::Routine Show();
};

}  // namespace yapboz
