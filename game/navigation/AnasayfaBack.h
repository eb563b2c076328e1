#pragma once
// A button that goes straight to the home page, without the loading screen; the way back starts
// there anew (the history cut back to it, no category).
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
