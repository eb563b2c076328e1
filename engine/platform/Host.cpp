#include "engine/platform/Host.h"

#include <memory>

#include "engine/core/Engine.h"
#include "engine/platform/Application.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {

#ifdef __EMSCRIPTEN__

bool RunsInBrowser() { return true; }

namespace {
void BrowserFrame(void* arg) {
    auto& frame = *static_cast<std::function<void()>*>(arg);
    if (Application::quitRequested()) {
        emscripten_cancel_main_loop();
        // A page cannot close itself; it shows its way back in instead.
        EM_ASM({ if (Module.onGameQuit) Module.onGameQuit(); });
        return;
    }
    frame();
}
}  // namespace

void RunMainLoop(std::function<void()> frame) {
    // Lives as long as the page: the loop never returns to free it.
    auto* kept = new std::function<void()>(std::move(frame));
    emscripten_set_main_loop_arg(BrowserFrame, kept, 0, 1);
}

void StorageWritten() {
    EM_ASM({ if (Module.yapbozSync) Module.yapbozSync(); });
}

void FrameShown() {
    EM_ASM({ if (Module.yapbozFrameShown) Module.yapbozFrameShown(); });
}

EM_JS(int, ArrivingInPage, (const char* lines), {
    return Module.yapbozArriving ? Module.yapbozArriving(UTF8ToString(lines)) : 0;
});

bool ResourcesArriving(const std::vector<std::string>& paths) {
    std::string lines;
    for (const std::string& p : paths) lines += p + "\n";
    return ArrivingInPage(lines.c_str()) != 0;
}

}  // namespace engine

// The page is being hidden or closed (or handed to another tab): whatever the game saves on
// losing focus is written now, before the page copies the data folder to its storage.
extern "C" EMSCRIPTEN_KEEPALIVE void yapboz_page_hidden() {
    if (engine::Engine::HasCurrent()) engine::Engine::Current().DeliverFocusNow(false);
}

namespace engine {

#else

bool RunsInBrowser() { return false; }

void RunMainLoop(std::function<void()> frame) {
    while (!Application::quitRequested()) frame();
}

void StorageWritten() {}
void FrameShown() {}
bool ResourcesArriving(const std::vector<std::string>& /*paths*/) { return false; }

#endif

}  // namespace engine
