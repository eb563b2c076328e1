/*
 * The callbacks share Fit, which passes the current screen size through CameraUzaklik and writes
 * the result to the main camera, keeping no state between calls.
 */
#include "game/device/EkranOranlama.h"

#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "game/puzzle/MainCameraComponents.h"

namespace yapboz {
using namespace engine;

float EkranOranlama::CameraUzaklik(float h, float w, Orientation orientation) {
    // Both sides must be non-zero, or the product becomes NaN; 1920 by 1080 gives r about 1.778
    // and share about 4.255.
    const float r = orientation == Orientation::Landspace ? w / h : h / w;
    const float share = sabit_size / r;
    return r * share;
}

void EkranOranlama::Fit() {
    Camera* camera = Camera::main();
    if (!camera) return;
    camera->orthographicSize = CameraUzaklik(static_cast<float>(Screen::height()), static_cast<float>(Screen::width()),
                                             Orientation::Landspace);
}

void EkranOranlama::Start() { Fit(); }

void EkranOranlama::Update() {
    if (MainCameraComponents::developer) Fit();
}

void EkranOranlama::OnApplicationFocus(bool focused) {
    if (focused) Fit();
}

}  // namespace yapboz
