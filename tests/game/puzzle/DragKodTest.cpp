#include <cmath>
#include <limits>

#include "tests/game/puzzle/PuzzleFixture.h"

using namespace engine;
using namespace yapboz;
using puzzletest::PuzzleTest;

namespace {

// One playable piece resting at its home (3, 2), its place far away so it never snaps.
class Dragging : public PuzzleTest {
protected:
    void SetUp() override {
        PuzzleTest::SetUp();
        Load([this] { MakePiece(kHome, {-8, -6}, true); });
        Frame();  // DragKod records home, scale and sorting orders
        p = pieces[0];
    }
    Vec2 Pos() const { return p.object->transform().position().xy(); }
    Vec3 Scale() const { return p.object->transform().localScale(); }

    static constexpr Vec2 kHome{3, 2};
    Piece p{};
};

TEST_F(Dragging, RecordsHomeScaleAndSortingOrdersAtStart) {
    EXPECT_EQ(p.drag->transformFirstPos, kHome);
    EXPECT_EQ(p.drag->transformScale, Vec3(1, 1, 1));
    EXPECT_FLOAT_EQ(p.drag->newScale.x, 1.2f);
    EXPECT_FLOAT_EQ(p.drag->newScale.y, 1.2f);
    EXPECT_EQ(p.drag->layer, kPieceLayer);
    EXPECT_EQ(p.drag->golge_layer, kShadowLayer);
}

TEST_F(Dragging, PressWithoutMovingGrowsTowardOneTwentyPercentThenShrinksBackAndRestoresOrders) {
    Press(kHome);
    EXPECT_TRUE(p.drag->dragging);
    EXPECT_EQ(p.sprite->sortingOrder, 100);
    EXPECT_EQ(p.shadow->sortingOrder, 99);
    float last = Scale().x;
    for (int i = 0; i < 30; ++i) {
        Frame();
        EXPECT_GT(Scale().x, last - 1e-7f);
        last = Scale().x;
    }
    EXPECT_NEAR(Scale().x, 1.2f, 1e-3f);
    EXPECT_NEAR(Scale().y, 1.2f, 1e-3f);
    EXPECT_EQ(Scale().z, 0.0f);  // written scales lie in the plane
    EXPECT_NEAR((Pos() - kHome).magnitude(), 0.0f, 1e-5f);

    Release();
    EXPECT_FALSE(p.drag->dragging);
    // Still at home, so the orders come back in the release frame itself.
    EXPECT_EQ(p.sprite->sortingOrder, kPieceLayer);
    EXPECT_EQ(p.shadow->sortingOrder, kShadowLayer);
    Frames(30);
    EXPECT_NEAR(Scale().x, 1.0f, 1e-3f);
    EXPECT_LT(Scale().x, 1.2f);
}

TEST_F(Dragging, FollowsSoftlyTowardHomePlusThePointersTravel) {
    Press(kHome + Vec2{0.2f, -0.1f});  // off-centre grip
    EXPECT_EQ(Pos(), kHome);
    MoveTo(kHome + Vec2{0.2f, -0.1f} + Vec2{2, -1});
    const Vec2 target = kHome + Vec2{2, -1};
    // At 60 frames a second a follow rate of 6 per second covers a tenth of the way each frame:
    // from (3, 2) toward (5, 1) that is (3.2, 1.9), then (3.38, 1.81).
    EXPECT_NEAR(Pos().x, 3.2f, 1e-4f);
    EXPECT_NEAR(Pos().y, 1.9f, 1e-4f);
    Frame();
    EXPECT_NEAR(Pos().x, 3.38f, 1e-4f);
    EXPECT_NEAR(Pos().y, 1.81f, 1e-4f);
    Frames(120);
    EXPECT_NEAR(Pos().x, target.x, 1e-3f);
    EXPECT_NEAR(Pos().y, target.y, 1e-3f);
}

TEST_F(Dragging, ATargetIsMeasuredFromHomeSoAPiecePressedOnItsWayHomeEasesOnHome) {
    Press(kHome);
    MoveTo(kHome + Vec2{6, 0});
    Frames(120);
    Release();
    Frames(6);  // returning, 2 units covered
    const Vec2 caught = Pos();
    ASSERT_GT((caught - kHome).magnitude(), 2.0f);
    Press(caught);  // the finger does not move after this
    Frame();
    // From where it was pressed the target would be `caught`; from home it is home itself.
    EXPECT_LT((Pos() - kHome).magnitude(), (caught - kHome).magnitude() - 0.1f);
    Frames(120);
    EXPECT_NEAR((Pos() - kHome).magnitude(), 0.0f, 1e-3f);
}

TEST_F(Dragging, ReleasedAwayFromHomeItFliesBackStraightAtGeriDonusDampingDrawnOnTopUntilHome) {
    Press(kHome);
    MoveTo(kHome + Vec2{6, 3});
    Frames(200);
    Release();
    const float step = 20.0f / 60.0f;  // 20 units a second at 60 frames a second
    Vec2 prev = Pos();
    int frames = 0;
    while ((Pos() - kHome).sqrMagnitude() >= kPositionEpsilonSqr && frames < 200) {
        EXPECT_EQ(p.sprite->sortingOrder, 100);
        EXPECT_EQ(p.shadow->sortingOrder, 99);
        Frame();
        ++frames;
        const Vec2 now = Pos();
        const float moved = (now - prev).magnitude();
        if ((now - kHome).sqrMagnitude() >= kPositionEpsilonSqr) {
            EXPECT_NEAR(moved, step, 1e-4f);
        }
        // Along the line toward home: the remaining offset keeps the 2:1 direction.
        const Vec2 rest = now - kHome;
        if (rest.magnitude() > 1e-3f) {
            EXPECT_NEAR(rest.x, 2 * rest.y, 1e-3f);
        }
        prev = now;
    }
    EXPECT_NEAR(frames, std::sqrt(45.0f) / step, 1.5f);
    EXPECT_EQ(Pos(), kHome);
    EXPECT_EQ(p.sprite->sortingOrder, kPieceLayer);
    EXPECT_EQ(p.shadow->sortingOrder, kShadowLayer);
}

TEST_F(Dragging, LongFramesLandOnTheTargetAndHomeWithoutOvershoot) {
    Press(kHome);
    Input::QueuePointerMove(Screen(kHome + Vec2{4, 1}));
    Frames(12, 0.5f);  // clamped to 1/3 s; the smoothed time soon passes 1/6 s
    EXPECT_NEAR(Pos().x, kHome.x + 4, 1e-4f);
    EXPECT_NEAR(Pos().y, kHome.y + 1, 1e-4f);
    EXPECT_FLOAT_EQ(Scale().x, 1.2f);
    Input::QueuePointerUp(Input::mousePosition().xy());
    Frames(3, 0.5f);  // 20 x 1/3 s is more than the way home
    EXPECT_EQ(Pos(), kHome);
    EXPECT_FLOAT_EQ(Scale().x, 1.0f);
}

}  // namespace

namespace {

TEST_F(Dragging, APointerBeyondAnyScreenNeverMakesTheHeldPieceLoseItsPosition) {
    Press(kHome);
    const float huge = 3e38f;
    // Screen points past the float range (what a world point of 3e38 becomes), and the largest
    // finite ones, whose world points overflow on the way.
    for (Vec2 screen : {Vec2{std::numeric_limits<float>::infinity(), 0}, Vec2{std::nanf(""), 5},
                        Vec2{huge, -huge}, Vec2{-huge, huge}}) {
        Input::QueuePointerMove(screen);
        Frames(5);
        EXPECT_TRUE(std::isfinite(Pos().x) && std::isfinite(Pos().y)) << Pos().x << " " << Pos().y;
    }
    Release();
    // On its way home from wherever it got to.
    Frames(600);
    EXPECT_TRUE(std::isfinite(Pos().x) && std::isfinite(Pos().y));
    EXPECT_FALSE(p.drag->dragging);
}

}  // namespace
