#include <gtest/gtest.h>

#include "engine/platform/Application.h"
#include "engine/platform/Host.h"

using engine::Application;

// On the desktop the loop is the program's own: it ends after the frame that asked to quit, and
// with a quit already asked it runs no frame at all.
TEST(Host, DesktopLoopRunsFramesUntilQuit) {
    Application::Reset();
    ASSERT_FALSE(engine::RunsInBrowser());
    int frames = 0;
    engine::RunMainLoop([&] {
        if (++frames == 3) Application::Quit();
    });
    EXPECT_EQ(frames, 3);

    engine::RunMainLoop([&] { ++frames; });
    EXPECT_EQ(frames, 3);
    Application::Reset();
}
