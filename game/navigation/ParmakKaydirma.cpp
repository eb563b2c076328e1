#include "game/navigation/ParmakKaydirma.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"

namespace yapboz {
using namespace engine;

namespace {
bool IsUnder(const Object* o, const Object* ancestor) {
    for (; o; o = o->parent())
        if (o == ancestor) return true;
    return false;
}
}  // namespace

void ParmakKaydirma::Update() {
    const float x = Input::mousePosition().x;
    if (Input::GetMouseButtonDown(0)) {
        // Only a sweep over the pages themselves (or the empty page around them): one that begins
        // on a panel over the page is the panel's.
        Object* pressed = Engine::Current().pressedObject();
        basili_ = !pressed;
        for (const auto& alan : alanlar)
            if (alan && IsUnder(pressed, alan.get())) basili_ = true;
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
        // The finger pulls the next page in from where it lies: from the right, or from the left
        // when the pages read from right to left.
        if ((dx < 0) != s->sagdanSola) s->SwipeIleri();
        else s->SwipeGeri();
    }
}

}  // namespace yapboz
