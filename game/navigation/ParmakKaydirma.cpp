#include "game/navigation/ParmakKaydirma.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"

namespace yapboz {
using namespace engine;

void ParmakKaydirma::Update() {
    const float x = Input::mousePosition().x;
    if (Input::GetMouseButtonDown(0)) {
        basili_ = true;
        baslangicX_ = x;
    }
    if (!Input::GetMouseButton(0) && !Input::GetMouseButtonUp(0)) basili_ = false;
    if (!basili_) return;
    const float dx = x - baslangicX_;
    if (std::fabs(dx) < esik * static_cast<float>(Screen::width())) {
        if (Input::GetMouseButtonUp(0)) basili_ = false;
        return;
    }
    basili_ = false;  // one page per sweep
    Engine::Current().CancelPress();
    if (Swiping* s = swiping.get()) {
        if (dx < 0) s->SwipeIleri();
        else s->SwipeGeri();
    }
}

}  // namespace yapboz
