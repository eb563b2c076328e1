#pragma once
// The home page's settings and credits panels: each toggle opens or closes its panel, and an
// open panel becomes the one the back key closes next.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace yapboz {

class AnaSayfaButtons : public engine::Component {
public:
    engine::Ref<engine::Object> ayarlar;
    engine::Ref<engine::Object> jenerik;

    void AyarPanelAK();
    void JenerikAK();
};

}  // namespace yapboz
