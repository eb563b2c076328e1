#pragma once
// Shows where the child is in a strip of pages: a dot per page, the current one filled, and the
// page arrows greyed at the first and last page (hidden when there is only one page).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIImage.h"
#include "game/navigation/Swiping.h"

namespace yapboz {

class SayfaGostergesi : public engine::Component {
public:
    engine::Ref<Swiping> swiping;
    engine::Ref<engine::Button> geri;
    engine::Ref<engine::Button> ileri;
    std::vector<engine::Ref<engine::UIImage>> noktalar;

    void Start() override { Update(); }
    void Update() override;
};

}  // namespace yapboz
