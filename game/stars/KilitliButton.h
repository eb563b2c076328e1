#pragma once
// The lock object over a locked puzzle's button: a tap hands the puzzle's lock name and price to
// the page's unlock panel and opens it.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace yapboz {

class KilitKanvas;

class KilitliButton : public engine::Component {
public:
    engine::Ref<KilitKanvas> kilitKanvas;
    int fiyat = 0;
    std::string buttonName;

    // Bound to the lock object's button.
    void Click();
};

}  // namespace yapboz
