/*
 * Clamps the value and copies it to the fill image, if set.
 */
#include "engine/ui/ProgressBar.h"

namespace engine {

void ProgressBar::value(float v) {
    value_ = Clamp01(v);
    Show();
}

void ProgressBar::Show() {
    if (UIImage* fill = fillImage.get()) fill->fillAmount = value_;
}

}  // namespace engine
