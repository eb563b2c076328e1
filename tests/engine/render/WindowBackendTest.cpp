/*
 * Drives the real window back end through SDL events and checks what reaches Screen, Input,
 * Application and the components, and what ends up in a screenshot. A test pushes events into
 * SDL's queue and then runs a frame: BeginFrame takes the events in and returns the elapsed time,
 * and the engine updates with it and draws through the back end. Events therefore show their
 * effect after the next frame, not when pushed. Screen, Application, the log and the journal are
 * shared by the whole process, so the fixture resets them around a test.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "engine/io/Resources.h"
#include "engine/platform/Application.h"
#include "engine/platform/FrameBackend.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/engine/Recorder.h"

using namespace engine;
using enginetest::Journal;
using enginetest::Recorder;

namespace {

// The real window back end on SDL's dummy video driver: no display needed, software drawing.
class Window : public ::testing::Test {
protected:
    void SetUp() override {
        // A driver named in the environment wins over the dummy one. The hints must be set before
        // the back end opens its window, as SDL picks its driver when video starts.
        if (!std::getenv("SDL_VIDEODRIVER")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        if (!std::getenv("SDL_AUDIODRIVER")) SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        Log::MuteStderr(true);
        Application::Reset();
        Journal().clear();
        WindowOptions o;
        o.width = 320;
        o.height = 180;
        backend = CreateWindowBackend(o);
        // TearDown runs after a skip too, so it has to cope with a back end that was never made.
        if (!backend) GTEST_SKIP() << "no video driver to open a window with";
        // The engine draws by calling back into the fixture, so no frame may run once TearDown has
        // released the back end.
        engine.draw = [this] { backend->Draw(); };
        Object* cam = Object::Create("Main Camera");
        cam->tag("MainCamera");
        cam->AddComponent<Camera>()->backgroundColor = {1, 0.5f, 0, 1};
        auto* r = cam->AddComponent<Recorder>();
        // Keeps per-frame lines out of the journal, so the focus test can compare its whole
        // content.
        r->recordFrames = false;
        r->label = "cam";
    }
    void TearDown() override {
        backend.reset();
        Screen::SetSize(1280, 720);
        Application::Reset();
        Log::MuteStderr(false);
    }
    // One full turn: events and elapsed time first, then update and drawing.
    void Frame() { engine.Frame(backend->BeginFrame()); }
    static void Push(SDL_Event e) { SDL_PushEvent(&e); }
    // Builds an event at window pixels counted from the top left. SDL_Event is a union, so the
    // position must go into the member that matches the type: motion for a move, button for a
    // press or release.
    static SDL_Event Mouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        return e;
    }

    Engine engine;
    std::unique_ptr<FrameBackend> backend;
};

TEST_F(Window, OpensAtItsSizeAndTakesAScreenshotOfTheFrame) {
    EXPECT_FALSE(backend->headless());
    EXPECT_EQ(Screen::width(), 320);
    EXPECT_EQ(Screen::height(), 180);
    Frame();
    // Called without engine.Frame, so nothing new is drawn and the screenshot below still shows
    // the frame above. The time returned is what passed since the previous call.
    float dt = backend->BeginFrame();
    EXPECT_GT(dt, 0.0f);
    EXPECT_LT(dt, 1.0f);

    auto file = std::filesystem::temp_directory_path() / "yapboz-window-test.png";
    ASSERT_TRUE(backend->Screenshot(file.string()));
    std::ifstream in(file, std::ios::binary);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Image shot = DecodePicture(bytes);
    std::filesystem::remove(file);
    ASSERT_EQ(shot.width, 320);
    ASSERT_EQ(shot.height, 180);
    const std::uint8_t* p = shot.at(160, 90);
    EXPECT_EQ(p[0], 255);
    // The camera's green of 0.5 is 127.5 as a byte, so 127 and 128 are both accepted.
    EXPECT_NEAR(p[1], 128, 1);
    EXPECT_EQ(p[2], 0);
}

TEST_F(Window, MeasuringTheDrawingTimesTheSameQuadsBothWaysAndLeavesTheFrameAsItWas) {
    for (int i = 0; i < 3; ++i) {
        Object* o = Object::Create("sprite");
        // The centres are at x = -2, 0 and 2, and a sprite is 4 texels / 4 per unit = 1 unit wide;
        // the middle one covers the centre of the window, which is read below.
        o->transform().position({-2.0f + 2.0f * static_cast<float>(i), 0, 0});
        auto img = std::make_shared<Image>(Image::blank(4, 4));
        for (std::size_t k = 0; k < img->rgba.size(); k += 4) img->rgba[k + 3] = img->rgba[k + 2] = 255;  // blue
        o->AddComponent<SpriteRenderer>()->sprite = Sprite::Make(img, 4);
    }
    Frame();
    FrameBackend::DrawingCost cost;
    ASSERT_TRUE(backend->MeasureDrawing(25, cost));
    // The count is quads in one drawing of the scene, not multiplied by the 25 asked for.
    EXPECT_EQ(cost.quads, 3);
    EXPECT_GT(cost.rendererMs, 0);
    EXPECT_GT(cost.rawMs, 0);
    // Zero is refused by returning false.
    EXPECT_FALSE(backend->MeasureDrawing(0, cost));
    // What shows afterwards is the game's own frame.
    auto file = std::filesystem::temp_directory_path() / "yapboz-window-measure.png";
    ASSERT_TRUE(backend->Screenshot(file.string()));
    std::ifstream in(file, std::ios::binary);
    Image shot = DecodePicture(std::vector<std::uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
    std::filesystem::remove(file);
    ASSERT_EQ(shot.width, 320);
    // Blue without red is the middle sprite; the camera's background would show red 255.
    EXPECT_EQ(shot.at(160, 90)[2], 255);
    EXPECT_EQ(shot.at(160, 90)[0], 0);

    HeadlessBackend headless;
    EXPECT_FALSE(headless.MeasureDrawing(10, cost)) << "nothing is drawn headless";
}

TEST_F(Window, MouseDrivesThePointerFromTheBottomLeftAndEscapeIsTheBackKey) {
    Frame();
    // SDL counts rows from the top and Input from the bottom, and a mouse pixel is taken at its
    // centre: (10, 20) becomes 10.5 and 180 - 20.5 = 159.5.
    Push(Mouse(SDL_MOUSEMOTION, 10, 20));
    Push(Mouse(SDL_MOUSEBUTTONDOWN, 10, 20));
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_AC_BACK;
    Push(key);
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_NEAR(Input::mousePosition().x, 10.5f, 1e-4f);
    EXPECT_NEAR(Input::mousePosition().y, 180 - 20.5f, 1e-4f);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    // No motion event goes with this release, so the button event itself must move the pointer to
    // 30.5.
    Push(Mouse(SDL_MOUSEBUTTONUP, 30, 40));
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_NEAR(Input::mousePosition().x, 30.5f, 1e-4f);
}

// A small hand resting on the screen must not keep another finger from playing.
TEST_F(Window, TheNewestFingerDrivesThePointer) {
    Frame();
    SDL_Event down{};
    down.type = SDL_FINGERDOWN;
    down.tfinger.fingerId = 7;
    // Finger positions are fractions of the window: 0.25 * 320 = 80 and 0.5 * 180 = 90, with no
    // half pixel added as for the mouse.
    down.tfinger.x = 0.25f;
    down.tfinger.y = 0.5f;
    Push(down);
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_NEAR(Input::mousePosition().x, 80, 1e-3f);
    EXPECT_NEAR(Input::mousePosition().y, 90, 1e-3f);

    SDL_Event second = down;
    second.tfinger.fingerId = 8;
    second.tfinger.x = 0.9f;
    Push(second);
    // Changing fingers takes two frames. This one cancels the old press at its old place, and the
    // next presses at 0.9 * 320 = 288, so a release and a new press never fall into the same
    // frame.
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_TRUE(Input::GetMouseButtonCancelled()) << "the resting finger's press is let go without a click";
    EXPECT_NEAR(Input::mousePosition().x, 80, 1e-3f) << "where it was";
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_NEAR(Input::mousePosition().x, 288, 1e-3f);

    // Copied from the first finger, so it still carries id 7, while finger 8 now drives the
    // pointer.
    SDL_Event up = down;
    up.type = SDL_FINGERUP;
    Push(up);  // the resting finger lifting changes nothing
    Frame();
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    up.tfinger.fingerId = 8;
    up.tfinger.x = 0.9f;
    Push(up);
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButtonCancelled());
}

TEST_F(Window, FocusReachesTheComponentsAndClosingTheWindowQuits) {
    Frame();
    // The first frame starts the components; clearing after it leaves just what the focus change
    // writes.
    Journal().clear();
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    Push(focus);
    Frame();
    EXPECT_FALSE(Application::isFocused());
    EXPECT_EQ(Journal(), std::vector<std::string>{"cam:Focus(off)"});

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    // Quitting is a request that gets recorded: the frame still runs to its end and returns.
    Frame();
    EXPECT_TRUE(Application::quitRequested());
}

}  // namespace

namespace {

// Finds the back end's window by its title, as the back end doesn't hand it to the tests here. SDL
// gives null for an id not in use, so the search passes over gaps; ids 1 to 63 are tried and null
// means no match.
SDL_Window* TheWindow() {
    for (Uint32 id = 1; id < 64; ++id)
        if (SDL_Window* w = SDL_GetWindowFromID(id); w && std::string(SDL_GetWindowTitle(w)) == "Yapboz") return w;
    return nullptr;
}

TEST_F(Window, AResizeReachesTheScreenSizeAndTheNextFrameDrawsAtIt) {
    SDL_Window* w = TheWindow();
    ASSERT_NE(w, nullptr);
    Frame();
    SDL_SetWindowSize(w, 400, 300);
    // The resize is taken in at the start of this frame, so the same frame already draws at
    // 400x300.
    Frame();
    EXPECT_EQ(Screen::width(), 400);
    EXPECT_EQ(Screen::height(), 300);
    auto file = std::filesystem::temp_directory_path() / "yapboz-window-resized.png";
    ASSERT_TRUE(backend->Screenshot(file.string()));
    std::ifstream in(file, std::ios::binary);
    Image shot = DecodePicture(std::vector<std::uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
    std::filesystem::remove(file);
    EXPECT_EQ(shot.width, 400);
    EXPECT_EQ(shot.height, 300);
}

}  // namespace

namespace {
// The screen sleeps as the system says until the game asks to keep it awake, and may sleep again
// when the game lets go.
TEST_F(Window, TheScreensaverFollowsTheGamesSleepTimeout) {
    // The setting is static and the fixture doesn't reset it, so the test puts the old value back
    // itself.
    const int before = Screen::sleepTimeout();
    Screen::sleepTimeout(-2);
    // The back end passes the setting on to SDL during a frame, so each change needs one before it
    // can be checked.
    Frame();
    EXPECT_TRUE(SDL_IsScreenSaverEnabled());
    Screen::sleepTimeout(Screen::kNeverSleep);
    Frame();
    EXPECT_FALSE(SDL_IsScreenSaverEnabled());
    Screen::sleepTimeout(-2);
    Frame();
    EXPECT_TRUE(SDL_IsScreenSaverEnabled());
    Screen::sleepTimeout(before);
}
}  // namespace
