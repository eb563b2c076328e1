#pragma once
// A button that goes straight to the home page: no loading screen, history and category kept.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

namespace yapboz {

class AnasayfaBack : public engine::Component {
public:
    engine::Ref<engine::Button> buton;

    void Start() override;
};

}  // namespace yapboz
