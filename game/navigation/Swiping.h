#pragma once
// Slides a horizontal strip of equally wide pages one page at a time, at a fixed speed, never past
// the first or the last page; requests during a slide are ignored. The strip moves left to the
// next page, or right when the pages read from right to left.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

namespace yapboz {

class Swiping : public engine::Component {
public:
    int sayfa_sayisi = 1;
    int suanki_sayfa = 1;  // counted from 1
    float mesafe = 0;      // between neighbouring pages, in anchored-position units
    float hiz = 0;         // anchored-position units per second; must be positive
    engine::Ref<engine::RectTransform> rect;
    bool is_swiping = false;
    int index = 0;
    // The next page lies to the left, for a language read from right to left.
    bool sagdanSola = false;

    void SwipeIleri();
    void SwipeGeri();

private:
    engine::Routine Swipe(engine::Vec2 vect);
};

}  // namespace yapboz
