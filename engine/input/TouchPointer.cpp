#include "engine/input/TouchPointer.h"

#include "engine/input/Input.h"

namespace engine {

void TouchPointer::Down(FingerId finger, Vec2 screen) {
    // The press carries its own place: no move first, which would drag the old press along.
    if (driving_) Input::QueuePointerCancel();
    driver_ = finger;
    driving_ = true;
    Input::QueuePointerDown(screen);
}

void TouchPointer::Move(FingerId finger, Vec2 screen) {
    if (driving_ && finger == driver_) Input::QueuePointerMove(screen);
}

void TouchPointer::Up(FingerId finger, Vec2 screen) {
    if (!driving_ || finger != driver_) return;
    Input::QueuePointerMove(screen);
    Input::QueuePointerUp(screen);
    driving_ = false;
}

}  // namespace engine
