#pragma once
// The drawable area in pixels. Headless it is a fixed size (1280x720 unless set).
namespace engine {

class Screen {
public:
    static int width();
    static int height();
    static void SetSize(int width, int height);  // back end side
    static int sleepTimeout();
    static void sleepTimeout(int value);
    static constexpr int kNeverSleep = -1;
};

}  // namespace engine
