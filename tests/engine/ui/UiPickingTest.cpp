/*
 * Checks which object receives a press when UI elements overlap each other and the world behind
 * them. The fixture sets up a camera, installs the UI picker and puts a recording box into the
 * world; buttons add their names to a list when clicked, while the box writes to the journal.
 * Tests queue pointer input and run frames, or ask PickUi directly. An empty journal shows that
 * the UI kept a press from the world.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UiPicking.h"
#include "tests/engine/Recorder.h"

using namespace engine;
using enginetest::Journal;
using enginetest::Recorder;
using Lines = std::vector<std::string>;

namespace {

// The screen is 1920x1080 so canvas units are pixels; the world box covers the middle.
class UiPicking : public ::testing::Test {
protected:
    UiPicking() {
        Journal().clear();
        Screen::SetSize(1920, 1080);
        InstallUiPicker(engine);
        Object* cam = Object::Create("Main Camera");
        cam->tag("MainCamera");
        cam->AddComponent<Camera>()->orthographicSize = 5;
        Object* world = Object::Create("world");
        // With an orthographic size of 5, 1080 px show 10 units, so one unit is 108 px and the box
        // reaches 216 px to each side of the centre.
        world->AddComponent<BoxCollider2D>()->size({4, 4});
        auto* r = world->AddComponent<Recorder>();
        r->label = "world";
        r->recordFrames = false;
        engine.Frame(1 / 60.0f);  // the recorder starts
        // Drops the lines written at the start, so tests see just what their own presses cause.
        Journal().clear();
    }
    ~UiPicking() override { Screen::SetSize(1280, 720); }

    Object* MakeCanvas(int order) {
        Object* o = Object::Create("canvas");
        auto* c = o->AddComponent<Canvas>();
        c->renderMode = RenderMode::ScreenSpaceCamera;
        c->sortingOrder = order;
        return o;
    }
    // A button centred at (x, y) pixels from the screen centre that writes its name when clicked.
    Button* MakeButton(Object* parent, const std::string& name, Vec2 at, Vec2 size) {
        Object* o = Object::Create(name, parent);
        o->AddComponent<RectTransform>()->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, at, size);
        o->AddComponent<UIImage>();
        auto* b = o->AddComponent<Button>();
        // The name is captured by value, because the reference passed in may be to a temporary
        // that is gone by the time of the click.
        b->AddClick([this, name] { clicks.push_back(name); });
        return b;
    }
    // Press and release go into separate frames, so components see the button held before it is
    // let go. Positions are given from the screen centre and turned into pixels from the bottom
    // left.
    void Tap(Vec2 fromCentre) {
        Vec2 s{960 + fromCentre.x, 540 + fromCentre.y};
        Input::QueuePointerMove(s);
        Input::QueuePointerDown(s);
        engine.Frame(1 / 60.0f);
        Input::QueuePointerUp(s);
        engine.Frame(1 / 60.0f);
    }

    Engine engine;
    Lines clicks;
};

TEST_F(UiPicking, TopmostCanvasThenLaterSiblingThenChildTakesThePress) {
    Object* low = MakeCanvas(0);
    Object* high = MakeCanvas(3);
    MakeButton(high, "high", {0, 0}, {100, 100});
    MakeButton(low, "low", {0, 0}, {400, 400});  // created later, but on the lower canvas
    MakeButton(low, "first-sibling", {300, 0}, {200, 200});
    MakeButton(low, "second-sibling", {350, 0}, {200, 200});
    Button* parent = MakeButton(low, "parent", {-300, 0}, {200, 200});
    MakeButton(&parent->gameObject(), "child", {0, 0}, {50, 50});

    // In order: "high" wins on the upper canvas; at 150 just "low" (-200 to 200) is hit; 320 lies
    // in both siblings (200 to 400 and 250 to 450) and the later wins; -300 is in the child (-325
    // to -275); -370 is left to the parent. The first two taps also lie over the world's box.
    Tap({0, 0});
    Tap({150, 0});
    Tap({320, 0});
    Tap({-300, 0});
    Tap({-370, 0});
    EXPECT_EQ(clicks, (Lines{"high", "low", "second-sibling", "child", "parent"}));
    EXPECT_TRUE(Journal().empty()) << "the world behind got a press";
}

TEST_F(UiPicking, UiTakesPressesBeforeTheWorldAndLeavesTheRestToIt) {
    MakeButton(MakeCanvas(0), "button", {0, 0}, {100, 100});
    Tap({0, 0});
    EXPECT_EQ(clicks, Lines{"button"});
    EXPECT_TRUE(Journal().empty());

    Tap({150, 0});  // beside the button, still on the world's box (4 units = 432 px)
    EXPECT_EQ(Journal(), (Lines{"world:OnMouseDown", "world:OnMouseUp", "world:OnMouseUpAsButton"}));
}

TEST_F(UiPicking, DisabledButtonRunsNoClickAndStillShieldsTheWorld) {
    Button* b = MakeButton(MakeCanvas(0), "off", {0, 0}, {200, 200});
    b->interactable = false;
    Vec2 s{960, 540};
    Input::QueuePointerMove(s);
    Input::QueuePointerDown(s);
    engine.Frame(1 / 60.0f);
    // Checked between press and release, while an enabled button would report being pressed.
    EXPECT_FALSE(b->pressed()) << "a disabled button shows no press";
    Input::QueuePointerUp(s);
    engine.Frame(1 / 60.0f);
    EXPECT_TRUE(clicks.empty());
    EXPECT_TRUE(Journal().empty());
}

TEST_F(UiPicking, ReleasingOffTheButtonClicksNothing) {
    Button* b = MakeButton(MakeCanvas(0), "button", {0, 0}, {100, 100});
    Input::QueuePointerMove({960, 540});
    Input::QueuePointerDown({960, 540});
    engine.Frame(1 / 60.0f);
    EXPECT_TRUE(b->pressed());
    // The release carries its own position, well right of the button, which ends at 1010; no
    // separate move is queued.
    Input::QueuePointerUp({1300, 540});
    engine.Frame(1 / 60.0f);
    EXPECT_FALSE(b->pressed());
    EXPECT_TRUE(clicks.empty());
}

TEST_F(UiPicking, CaptionsPassPressesToTheirButtonAndClearImagesLetThemThrough) {
    Object* canvas = MakeCanvas(0);
    Button* b = MakeButton(canvas, "button", {0, 0}, {300, 100});
    Object* caption = Object::Create("caption", &b->gameObject());
    // Anchors from corner to corner with no size added make the caption cover the whole button.
    caption->AddComponent<RectTransform>()->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
    caption->AddComponent<Text>()->raycastTarget = true;
    // The caption is on top and accepts hits, yet the answer is the button: a hit goes up to the
    // ancestor that handles it. PickUi is asked without a frame since the elements were made, so
    // their rectangles must be current.
    EXPECT_EQ(PickUi({960, 540}), &b->gameObject());

    Object* glass = Object::Create("glass", canvas);
    glass->AddComponent<RectTransform>()->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
    auto* image = glass->AddComponent<UIImage>();
    EXPECT_EQ(PickUi({960, 540}), glass) << "a full-screen image in front stops presses";
    image->raycastTarget = false;
    // With raycastTarget off the image is passed over and the search goes on behind it.
    EXPECT_EQ(PickUi({960, 540}), &b->gameObject());
    // A canvas doesn't count as a hit itself: away from its elements the answer is null.
    EXPECT_EQ(PickUi({100, 100}), nullptr);
}

TEST_F(UiPicking, HiddenCanvasesAndElementsTakeNothing) {
    Object* canvas = MakeCanvas(0);
    Button* b = MakeButton(canvas, "button", {0, 0}, {100, 100});
    // Active state is looked at when PickUi is called, so hiding and showing take effect without a
    // frame in between.
    b->gameObject().SetActive(false);
    EXPECT_EQ(PickUi({960, 540}), nullptr);
    b->gameObject().SetActive(true);
    // The button stays active itself; an inactive parent is enough to take it out.
    canvas->SetActive(false);
    EXPECT_EQ(PickUi({960, 540}), nullptr);
    canvas->SetActive(true);
    EXPECT_EQ(PickUi({960, 540}), &b->gameObject());
}

}  // namespace
