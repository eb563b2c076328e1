#pragma once
// A bar that shows a value from 0 to 1 through the fill amount of its fill image.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIImage.h"

namespace engine {

class ProgressBar : public Component {
public:
    Ref<UIImage> fillImage;

    float value() const { return value_; }
    // Clamped to 0..1; shows at once.
    void value(float v);

    void Awake() override { Show(); }
    void Update() override { Show(); }

private:
    void Show();
    float value_ = 0;
};

}  // namespace engine
