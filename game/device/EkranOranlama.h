#pragma once
// Screen fitting on a scene's main camera: sets the camera's orthographic size from the screen's
// width and height when the scene starts, whenever the game gains focus, and in every frame while
// developer mode is on. The ratio cancels, so the size is the fixed 7.5644445 (or a neighbouring
// float) on every screen shape.
#include "engine/core/Component.h"

namespace yapboz {

class EkranOranlama : public engine::Component {
public:
    enum class Orientation { Portrait = 0, Landspace = 1 };
    static constexpr float sabit_size = 7.5644445f;

    // The camera size for a screen of height h and width w.
    static float CameraUzaklik(float h, float w, Orientation orientation);

    void Start() override;
    void Update() override;
    void OnApplicationFocus(bool focused) override;

private:
    void Fit();
};

}  // namespace yapboz
