#pragma once
// The end-of-puzzle canvas: when it first shows, the next-puzzle button, or after the last puzzle
// of a category the home button.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace yapboz {

class IleriCanvas : public engine::Component {
public:
    engine::Ref<engine::Object> ileri;
    engine::Ref<engine::Object> anasayfa;

    void Start() override;
};

}  // namespace yapboz
