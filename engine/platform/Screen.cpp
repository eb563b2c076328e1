/*
 * Stores the drawable size and sleep setting for the process; a size with a side of zero or less
 * is ignored.
 */
#include "engine/platform/Screen.h"

namespace engine {
namespace {
int g_w = 1280, g_h = 720, g_sleep = -2;
}
int Screen::width() { return g_w; }
int Screen::height() { return g_h; }
void Screen::SetSize(int w, int h) {
    if (w > 0 && h > 0) { g_w = w; g_h = h; }
}
int Screen::sleepTimeout() { return g_sleep; }
void Screen::sleepTimeout(int v) { g_sleep = v; }
}  // namespace engine
