#include "engine/core/Time.h"
#include "tests/game/puzzle/PuzzleFixture.h"

using namespace engine;
using namespace yapboz;
using puzzletest::PuzzleTest;

namespace {

class Opening : public PuzzleTest {
protected:
    bool Playable(const Piece& p) const {
        return p.drag->enabled() && p.snap->enabled() && p.object->GetComponent<BoxCollider2D>() != nullptr;
    }
    Vec2 Pos(const Piece& p) const { return p.object->transform().position().xy(); }
    bool ShadowShown(const Piece& p) const { return p.object->GetChild(0)->activeSelf(); }
    LevelBaslangic* opening = nullptr;
};

TEST_F(Opening, ShowsThePictureForTwoSecondsThenFliesOutAtDagitmaHiziAndPlaysAfterArrival) {
    // 5 units from its place: at 10 units a second it arrives half a second into the flight.
    Load([&] {
        MakePiece({5, 0}, {0, 0}, false);
        MakePiece({-3, 4}, {-3, 0}, false);
        opening = MakeOpening();
    });
    Frame();
    const double firstFrame = Time::time();
    EXPECT_EQ(Pos(pieces[0]), Vec2(0, 0));
    EXPECT_EQ(Pos(pieces[1]), Vec2(-3, 0));
    EXPECT_FALSE(ShadowShown(pieces[0]));
    EXPECT_EQ(opening->dagitma_hizi, 10.0f);
    EXPECT_EQ(opening->parcalarDagitikPos, (std::vector<Vec2>{{5, 0}, {-3, 4}}));

    // Showing: nothing moves for baslangic_bekleme_suresi.
    ASSERT_TRUE(FramesUntil([&] { return Pos(pieces[0]) != Vec2(0, 0); }, 400));
    const double flightStart = Time::time() - puzzletest::kFrame;
    EXPECT_NEAR(flightStart - firstFrame, 2.0, 1.5 * puzzletest::kFrame);
    EXPECT_TRUE(ShadowShown(pieces[0]));
    EXPECT_TRUE(opening->dagitma);
    EXPECT_NEAR(Pos(pieces[0]).x, 10.0f * puzzletest::kFrame, 1e-5f);

    // Both fly at the same speed; the farther one arrives later.
    double arrived[2] = {-1, -1};
    ASSERT_TRUE(FramesUntil([&] {
        const Vec2 targets[2] = {{5, 0}, {-3, 4}};
        for (int i = 0; i < 2; ++i)
            if (arrived[i] < 0 && SamePosition(Vec3(Pos(pieces[i])), Vec3(targets[i]))) arrived[i] = Time::time();
        const bool allArrived = arrived[0] >= 0 && arrived[1] >= 0;
        if (!allArrived) {
            EXPECT_FALSE(Playable(pieces[0]) || Playable(pieces[1]));
        }
        return allArrived;
    }, 400));
    EXPECT_NEAR(arrived[1] - flightStart, 0.4, 1.5 * puzzletest::kFrame);
    EXPECT_NEAR(arrived[0] - flightStart, 0.5, 1.5 * puzzletest::kFrame);

    // Settling: playable together at the first look after the last arrival, 0.1 s apart at most.
    // (The look may fall in the very frame of the arrival.)
    ASSERT_TRUE(FramesUntil([&] { return Playable(pieces[0]) || Playable(pieces[1]); }, 60));
    EXPECT_TRUE(Playable(pieces[0]) && Playable(pieces[1]));
    EXPECT_LE(Time::time() - arrived[0], LevelBaslangic::kArrivalCheckSeconds + 1.5 * puzzletest::kFrame);
    EXPECT_TRUE(pieces[0].object->GetComponent<BoxCollider2D>()->isTrigger);
    EXPECT_FALSE(opening->dagitma);
}

TEST_F(Opening, NoPressReachesAPieceBeforeItIsPlayable) {
    Load([&] {
        MakePiece({6, 0}, {0, 0}, false);
        MakeOpening();
    });
    const Piece p = pieces[0];
    Frame();
    int tries = 0;
    while (!Playable(p) && tries < 400) {
        // Tap where the piece is now, as an eager child would.
        Press(Pos(p));
        EXPECT_EQ(e->pressedObject(), nullptr);
        EXPECT_FALSE(p.drag->dragging);
        Release();
        ++tries;
    }
    ASSERT_TRUE(Playable(p));
    Frame();
    Press(Pos(p));
    EXPECT_EQ(e->pressedObject(), p.object);
    EXPECT_TRUE(p.drag->dragging);
}

class OpeningNearPlace : public Opening, public ::testing::WithParamInterface<float> {};

TEST_P(OpeningNearPlace, APieceScatteredWithinTheSnapDistanceSnapsAsSoonAsItIsPlayable) {
    const float offset = GetParam();  // 0: its scattered position is its place
    Load([&] {
        MakePiece({offset, 0}, {0, 0}, false);
        MakePiece({7, 0}, {2, 0}, false);
        MakeOpening();
    });
    const Piece p = pieces[0];
    Ref<Yapisma> snap = p.snap;
    Frames(60);
    ASSERT_TRUE(FramesUntil([&] { return Playable(p); }, 400));
    EXPECT_TRUE(snap);  // nothing snapped while the pieces were shown and flying
    Frame();
    EXPECT_FALSE(snap.get() && snap->enabled() && p.object->GetComponent<Yapisma>());
    EXPECT_EQ(Pos(p), Vec2(0, 0));
    EXPECT_EQ(controller->ParcaSayisi(), 1);
}

INSTANTIATE_TEST_SUITE_P(Offsets, OpeningNearPlace, ::testing::Values(0.0f, 0.5f),
                         [](const ::testing::TestParamInfo<float>& info) {
                             return info.param == 0 ? std::string("AtItsPlace") : std::string("HalfAUnitOff");
                         });

TEST_F(Opening, LerpParcaReportsFlightUntilEveryPieceHasArrived) {
    Load([&] {
        MakePiece({0, 0}, {0, 0}, false);  // needs no movement at all
        MakePiece({1, 0}, {0, 0}, false);
        opening = MakeOpening();
    });
    Frame();
    opening->dagitma_hizi = 30;  // half a unit a frame
    EXPECT_TRUE(opening->LerpParca());
    EXPECT_EQ(Pos(pieces[0]), Vec2(0, 0));
    EXPECT_NEAR(Pos(pieces[1]).x, 0.5f, 1e-5f);
    EXPECT_FALSE(opening->LerpParca());
    EXPECT_EQ(Pos(pieces[1]), Vec2(1, 0));
}

}  // namespace
