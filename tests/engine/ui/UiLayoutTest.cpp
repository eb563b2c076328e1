/*
 * Checks where UI elements land on the screen and in the world for several window sizes, anchors
 * and canvas modes. The fixture makes a camera and a canvas; a test adds elements, sets the window
 * size, has the canvases laid out and compares rectangles in pixels from the bottom left. The
 * expected numbers come from a 1920x1080 reference scaled by height unless a test sets the match
 * itself. No engine frame is run, so layout happens through direct calls or when a value is read.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiPicking.h"

using namespace engine;

namespace {

class UiLayout : public ::testing::Test {
protected:
    UiLayout() {
        Object* cam = Object::Create("Main Camera");
        cam->tag("MainCamera");
        camera = cam->AddComponent<Camera>();
        camera->orthographicSize = 5;
        canvasObject = Object::Create("canvas");
        canvas = canvasObject->AddComponent<Canvas>();
        canvas->renderMode = RenderMode::ScreenSpaceCamera;
    }
    // The screen size is static and would carry over into the next test.
    ~UiLayout() override { Screen::SetSize(1280, 720); }

    // The size is added to the span between the anchors: with equal anchors it is the element's
    // own size, with stretched ones a negative value leaves a margin.
    RectTransform* Element(Object* parent, Vec2 aMin, Vec2 aMax, Vec2 pivot, Vec2 pos, Vec2 size) {
        auto* rt = Object::Create("element", parent)->AddComponent<RectTransform>();
        rt->Set(aMin, aMax, pivot, pos, size);
        return rt;
    }
    void Resize(int w, int h) {
        Screen::SetSize(w, h);
        LayoutCanvases();
    }

    Engine engine;
    Camera* camera = nullptr;
    Object* canvasObject = nullptr;
    Canvas* canvas = nullptr;
};

void ExpectRect(const Rect& got, const Rect& want) {
    EXPECT_NEAR(got.x, want.x, 0.05f);
    EXPECT_NEAR(got.y, want.y, 0.05f);
    EXPECT_NEAR(got.width, want.width, 0.05f);
    EXPECT_NEAR(got.height, want.height, 0.05f);
}

struct AnchorCase {
    // Becomes part of the test's name, so it must be unique and made of letters and digits.
    const char* name;
    Vec2 aMin, aMax, pivot, pos, size;
    // Screen rects (pixels, origin bottom-left) at 1280x720 (scale 2/3) and 1024x768 (scale 32/45).
    Rect at1280x720, at1024x768;
};

class Anchors : public UiLayout, public ::testing::WithParamInterface<AnchorCase> {};

TEST_P(Anchors, ScreenRectFollowsTheAnchorsAtEachWindowSize) {
    const AnchorCase& c = GetParam();
    RectTransform* rt = Element(canvasObject, c.aMin, c.aMax, c.pivot, c.pos, c.size);
    Resize(1280, 720);
    ExpectRect(rt->screenRect(), c.at1280x720);
    // The same element is laid out twice, so its rectangle must be worked out afresh from the
    // anchors and not from the previous size.
    Resize(1024, 768);
    ExpectRect(rt->screenRect(), c.at1024x768);
}

constexpr float k = 32.0f / 45.0f;  // 768 / 1080
// TopRightCorner at scale 2/3: the right edge is 1280 - 30 * 2/3 = 1260 and the width 240 * 2/3 =
// 160, so x is 1100. BottomStrip: 1280 px are 1920 units, less 300 leaves 1620, which is 1080 px
// with 100 free on either side.
INSTANTIATE_TEST_SUITE_P(
    Window, Anchors,
    ::testing::Values(
        AnchorCase{"Centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 150},
                   {540, 310, 200, 100}, {512 - 150 * k, 384 - 75 * k, 300 * k, 150 * k}},
        AnchorCase{"TopRightCorner", {1, 1}, {1, 1}, {1, 1}, {-30, -60}, {240, 90},
                   {1280 - 180, 720 - 100, 160, 60}, {1024 - 270 * k, 768 - 150 * k, 240 * k, 90 * k}},
        AnchorCase{"BottomStrip", {0, 0}, {1, 0}, {0.5f, 0}, {0, 30}, {-300, 60},
                   {100, 20, 1080, 40}, {150 * k, 30 * k, 1024 - 300 * k, 60 * k}},
        AnchorCase{"LeftHalf", {0, 0}, {0.5f, 1}, {0, 0.5f}, {0, 0}, {0, 0}, {0, 0, 640, 720}, {0, 0, 512, 768}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiLayout, MatchHalfScalesByTheGeometricMeanOfWidthAndHeight) {
    canvas->matchWidthOrHeight = 0.5f;
    Resize(2560, 1080);  // width ratio 4/3, height ratio 1
    // The geometric mean of 4/3 and 1 is about 1.155; a plain average would give 1.167 and fail.
    EXPECT_NEAR(canvas->scaleFactor(), std::sqrt(4.0f / 3.0f), 1e-4f);
    canvas->matchWidthOrHeight = 1;
    // Read with no new layout in between, so the factor must follow the field at once.
    EXPECT_NEAR(canvas->scaleFactor(), 1.0f, 1e-6f);
}

TEST_F(UiLayout, ChildRectsNestInsideTheirParentsAndFollowItsScale) {
    Resize(1920, 1080);  // one canvas unit is one pixel
    RectTransform* panel = Element(canvasObject, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 0}, {400, 200});
    RectTransform* inner = Element(&panel->gameObject(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20});
    // The panel's centre is at 960 + 100 = 1060, and the child fills its 400x200 less 20 each way.
    ExpectRect(inner->screenRect(), {960 + 100 - 190, 540 - 90, 380, 180});
    panel->transform().localScale({0.5f, 0.5f, 1});
    // Scaling works about the centred pivot: the child shrinks to 190x90 around x = 1060. Its
    // right edge is now 1155, so 1150 is inside and 1160 outside.
    ExpectRect(inner->screenRect(), {1060 - 95, 540 - 45, 190, 90});
    EXPECT_TRUE(inner->ContainsScreenPoint({1060 + 90, 540}));
    EXPECT_FALSE(inner->ContainsScreenPoint({1060 + 100, 540}));
}

TEST_F(UiLayout, AnElementsWorldPositionIsWhereTheCameraShowsIt) {
    // Stars fly in the world to a UI target: its Transform position must be its place on screen.
    Resize(1280, 720);
    camera->transform().position({3, -2, -10});
    RectTransform* target = Element(canvasObject, {1, 1}, {1, 1}, {0.5f, 0.5f}, {-100, -80}, {50, 50});
    // The camera moved after the last layout, and a camera canvas has to follow it before world
    // positions are read.
    LayoutCanvases();
    Vec2 screen = camera->WorldToScreenPoint(target->transform().position()).xy();
    Rect r = target->screenRect();
    EXPECT_NEAR(screen.x, r.center().x, 0.01f);
    EXPECT_NEAR(screen.y, r.center().y, 0.01f);
    EXPECT_NEAR(screen.x, 1280 - 100 * 2.0f / 3, 0.01f);
}

TEST_F(UiLayout, MovingTheTransformMovesTheAnchoredPositionAndSurvivesAResize) {
    Resize(1920, 1080);
    RectTransform* rt = Element(canvasObject, {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 100});
    Vec3 p = rt->transform().localPosition();
    // The move is made relative to the position just read, because localPosition and the anchored
    // position count from different origins; the difference of (5, -4) is what carries over.
    rt->transform().localPosition({p.x + 5, p.y - 4, 0});
    EXPECT_EQ(rt->anchoredPosition(), Vec2(15, 16));
    Resize(1280, 720);
    EXPECT_EQ(rt->anchoredPosition(), Vec2(15, 16));
    ExpectRect(rt->screenRect(), {10, 16 * 2.0f / 3, 100 * 2.0f / 3, 100 * 2.0f / 3});
}

TEST_F(UiLayout, ACanvasWithoutACameraPlacesItsElementsInScreenPixels) {
    canvas->renderMode = RenderMode::ScreenSpaceOverlay;
    Resize(1280, 720);
    RectTransform* rt = Element(canvasObject, {0, 0}, {0, 0}, {0, 0}, {30, 30}, {60, 60});
    LayoutCanvases();
    Vec3 world = rt->transform().position();
    // Without a camera one world unit is one pixel: 30 * 2/3 = 20 for the corner, where the pivot
    // is. The element is 40 px wide, so its centre is at 40.
    EXPECT_NEAR(world.x, 20, 0.01f);
    EXPECT_NEAR(world.y, 20, 0.01f);
    // A missing result turns into (0, 0), which fails the comparison.
    EXPECT_EQ(UiScreenPosition(rt->gameObject()).value_or(Vec2{}), Vec2(40, 40));
}

}  // namespace
