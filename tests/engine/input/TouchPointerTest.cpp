/*
 * Feeds numbered fingers to a TouchPointer and checks the mouse hooks that reach three on-screen
 * buttons. SetUp loads a small scene with a camera, a canvas and the buttons, each with a Hooks
 * counter beside it. The tests call Down, Move and Up with a finger's number and a screen
 * position, then run frames before they read the counts. Input is shared between tests, so it is
 * reset before and after each one.
 */
#include "engine/input/TouchPointer.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiPicking.h"

using namespace engine;

namespace {

// Records the pointer hooks an object gets.
struct Hooks : Component {
    int downs = 0, ups = 0, taps = 0;
    void OnMouseDown() override { ++downs; }
    void OnMouseUp() override { ++ups; }
    void OnMouseUpAsButton() override { ++taps; }
};

class Fingers : public ::testing::Test {
protected:
    void SetUp() override {
        Input::Reset();
        InstallUiPicker(e);
        // The builder fills edge, left and right when the scene loads; they are null until then.
        e.RegisterScene("s", [this] {
            Object* cam = Object::Create("Main Camera");
            cam->tag("MainCamera");
            cam->AddComponent<Camera>();
            Object* canvas = Object::Create("canvas");
            canvas->AddComponent<Canvas>()->renderMode = RenderMode::ScreenSpaceCamera;
            edge = Make(canvas, "edge", {0, 0.5f}, {100, 0});
            left = Make(canvas, "left", {0.5f, 0.5f}, {-300, 0});
            right = Make(canvas, "right", {0.5f, 0.5f}, {300, 0});
        });
        e.LoadFirstScene("s");
        e.Frame(1.0f / 60);
    }
    void TearDown() override { Input::Reset(); }
    static Hooks* Make(Object* canvas, const std::string& name, Vec2 anchor, Vec2 at) {
        Object* o = Object::Create(name, canvas);
        // The buttons are 160 wide about their centres: left spans -380 to -220 from the middle of
        // the canvas and right 220 to 380, so no position touches both.
        o->AddComponent<RectTransform>()->Set(anchor, anchor, {0.5f, 0.5f}, at, {160, 160});
        o->AddComponent<Button>();
        return o->AddComponent<Hooks>();
    }
    static Vec2 At(Hooks* h) { return *UiScreenPosition(h->gameObject()); }
    void Frames(int n = 2) { e.RunFrames(n); }

    Engine e;
    TouchPointer touch;
    Hooks *edge = nullptr, *left = nullptr, *right = nullptr;
};

}  // namespace

TEST_F(Fingers, ARestingFingerNeverBlocksATapWithAnotherFinger) {
    touch.Down(1, At(edge));  // a hand holding the tablet's edge, right on a button
    Frames();
    ASSERT_EQ(edge->downs, 1);
    touch.Down(2, At(left));
    Frames();
    EXPECT_EQ(edge->ups, 1) << "the resting finger's press is let go";
    EXPECT_EQ(edge->taps, 0) << "without a click";
    EXPECT_EQ(left->downs, 1);
    touch.Up(2, At(left));
    Frames();
    EXPECT_EQ(left->taps, 1);
    EXPECT_EQ(left->gameObject().GetComponent<Button>()->pressed(), false);

    // A second tap while the hand still rests there.
    touch.Down(3, At(right));
    Frames();
    touch.Up(3, At(right));
    Frames();
    EXPECT_EQ(right->taps, 1);
    touch.Up(1, At(edge));
    Frames();
    EXPECT_EQ(edge->taps, 0) << "lifting the resting hand clicks nothing";
    // The one release was counted when finger 2 took over, so lifting finger 1 must not add a
    // second.
    EXPECT_EQ(edge->ups, 1);
}

TEST_F(Fingers, LiftingTheRestingFingerDoesNotReleaseTheNewerOne) {
    touch.Down(1, At(edge));
    Frames();
    touch.Down(2, At(left));
    Frames();
    touch.Up(1, At(edge));
    Frames();
    EXPECT_TRUE(Input::GetMouseButton(0)) << "the newer finger still holds";
    EXPECT_EQ(left->ups, 0);
    touch.Move(1, At(right));  // a stray move of a lifted finger
    Frames();
    EXPECT_EQ(Input::mousePosition().xy(), At(left));
    touch.Move(2, At(right));
    // The move and the lift come with no frame between them; left got the press, so it must still
    // get the release, though the finger is now over right.
    touch.Up(2, At(right));
    Frames();
    EXPECT_EQ(left->ups, 1);
    EXPECT_EQ(left->taps, 0) << "released away from it";
    EXPECT_EQ(right->taps, 0) << "a press that began elsewhere is no tap";
}

TEST_F(Fingers, OneFingerTapsAsAMouseDoes) {
    touch.Down(7, At(right));
    // Both events come before any frame runs, yet the press and the release must each reach the
    // button.
    touch.Up(7, At(right));
    Frames(3);
    EXPECT_EQ(right->downs, 1);
    EXPECT_EQ(right->taps, 1);
    EXPECT_FALSE(touch.driving());
}
