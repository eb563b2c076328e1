#pragma once
// "ui_showcase": one screen that uses every drawing and UI feature, for looking at (screenshots)
// and for measuring (bench/ShowcaseBench.cpp). World sprites at several sorting orders, rotated,
// flipped and inside a scaled parent; particle bursts; two canvases with a button that changes a
// label, a disabled button, labels in Turkish, Arabic, Hindi and Chinese, wrapped and outlined
// text, and a progress bar.
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/Text.h"

namespace yapboz {

class ShowcaseScene : public engine::Component {
public:
    float burstEvery = 0.9f;  // seconds between the background bursts
    engine::Ref<engine::Text> status;
    engine::Ref<engine::ProgressBar> progress;

    void Start() override;
    // The big button's click.
    void Tapped();
    int taps() const { return taps_; }

private:
    engine::Routine Bursts();
    void Burst(engine::Vec2 at, int count);
    int taps_ = 0;
};

void RegisterShowcaseScene(engine::Engine& engine);
// Adds `sprites` more sprites and `bodies` falling boxes with physics bodies (for measuring).
void AddShowcaseCrowd(int sprites, int bodies);

}  // namespace yapboz
