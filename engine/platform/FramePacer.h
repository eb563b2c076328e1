#pragma once
// Holds frames to a steady rate with a sleep that only knows whole milliseconds: every frame has
// a deadline one period after the last one's, so what a sleep rounds off is made up by the next
// frame instead of being lost, and frames come at the period on average, to the fraction.
#include <algorithm>
#include <cmath>

namespace engine {

class FramePacer {
public:
    // Whole milliseconds to sleep before the frame that is due now (`now` in seconds on a steady
    // clock) at one frame every `period` seconds. The first frame, a new period and a frame more
    // than a period late (a load, a stall) start the count afresh instead of rushing to catch up.
    int SleepMs(double now, double period) {
        if (!started_ || period != period_ || now > deadline_ + 2 * period) {
            started_ = true;
            period_ = period;
            deadline_ = now;
            return 0;
        }
        deadline_ += period;
        // Rounded to the nearest millisecond: a frame is as often a little early as late.
        return std::max(0, static_cast<int>(std::lround((deadline_ - now) * 1000.0)));
    }
    // The next frame goes out at once and the count starts again from it.
    void Restart() { started_ = false; }

private:
    bool started_ = false;
    double period_ = 0;
    double deadline_ = 0;
};

}  // namespace engine
