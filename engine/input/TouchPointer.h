#pragma once
// Turns the fingers on a touch screen into the one pointer the game reads. The newest finger
// drives it: a finger that comes down while another is down takes over, letting the older press
// go without a click where it is, then pressing where it landed. Lifting a finger that no longer
// drives the pointer changes nothing, so a small hand resting on the screen's edge never blocks a
// tap or a drag with another finger, nor ends one when it lets go.
#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

class TouchPointer {
public:
    using FingerId = std::int64_t;

    // Screen pixels, origin bottom left; they go to the input queue.
    void Down(FingerId finger, Vec2 screen);
    void Move(FingerId finger, Vec2 screen);
    void Up(FingerId finger, Vec2 screen);

    bool driving() const { return driving_; }

private:
    FingerId driver_ = 0;
    bool driving_ = false;
};

}  // namespace engine
