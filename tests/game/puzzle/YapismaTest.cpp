#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleBurst.h"
#include "tests/game/puzzle/PuzzleFixture.h"

using namespace engine;
using namespace yapboz;
using puzzletest::PuzzleTest;

namespace {

class Snapping : public PuzzleTest {
protected:
    bool Snapped(const Piece& p) const { return p.object->GetComponent<Yapisma>() == nullptr; }
    std::vector<int> seen;
    void Listen() {
        controller->ParcaSayisiEvent.Subscribe([this](int ps) { seen.push_back(ps); });
    }
};

struct DistanceCase {
    float distance;
    bool snaps;
};

class SnapDistance : public Snapping, public ::testing::WithParamInterface<DistanceCase> {};

TEST_P(SnapDistance, SnapsStrictlyBelowTheControllersDistance) {
    const DistanceCase c = GetParam();
    Load([&] { MakePiece({c.distance, 0}, {0, 0}, true); });
    Frames(3);
    EXPECT_EQ(Snapped(pieces[0]), c.snaps);
    EXPECT_EQ(controller->ParcaSayisi(), c.snaps ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Distances, SnapDistance,
                         ::testing::Values(DistanceCase{0.0f, true}, DistanceCase{0.5f, true}, DistanceCase{0.7499f, true},
                                           DistanceCase{0.75f, false}, DistanceCase{0.76f, false}, DistanceCase{3.0f, false}),
                         [](const ::testing::TestParamInfo<DistanceCase>& info) {
                             std::string n = std::to_string(static_cast<int>(info.param.distance * 10000));
                             return "At" + n + (info.param.snaps ? "Snaps" : "Stays");
                         });

TEST_F(Snapping, UsesTheControllersSnapDistance) {
    Load([&] {
        controller->yapisma_distance = 2.0f;
        MakePiece({1.5f, 0}, {0, 0}, true);
    });
    Frames(2);
    EXPECT_TRUE(Snapped(pieces[0]));
}

TEST_F(Snapping, AHeldPieceSnapsAtOnceAndIsLeftAPlainSpriteAtItsPlace) {
    Load([&] { MakePiece({3, 0}, {0, 0}, true); });
    Frame();
    Listen();
    const Piece p = pieces[0];
    Press({3, 0});
    Frames(20);  // grown while held
    ASSERT_GT(p.object->transform().localScale().x, 1.1f);
    // Glide toward the place; the snap comes while the finger is still down.
    int frame = 0;
    while (!Snapped(p) && frame < 120) {
        const float f = std::min(1.0f, ++frame / 30.0f);
        MoveTo({3 - 3 * f, 0});
    }
    ASSERT_TRUE(Snapped(p));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(p.object->transform().position(), Vec3(0, 0, 0));
    EXPECT_EQ(p.object->transform().localScale(), Vec3(1, 1, 1));
    EXPECT_EQ(p.sprite->sortingOrder, Yapisma::kPlacedLayer);
    EXPECT_FALSE(p.drag->enabled());
    EXPECT_EQ(p.object->GetComponent<BoxCollider2D>(), nullptr);
    EXPECT_EQ(seen, (std::vector<int>{0}));
    // The shadow goes at the end of the frame, with the removals.
    Frame();
    EXPECT_EQ(p.object->childCount(), 0);
    EXPECT_EQ(CountNamed("yildiz_particle"), 1);
    EXPECT_EQ(CountNamed("SnappingSound"), 1);
    // The finger moving on no longer moves the piece; releasing is harmless.
    MoveTo({2, 2});
    Release();
    EXPECT_EQ(p.object->transform().position(), Vec3(0, 0, 0));
}

TEST_F(Snapping, APieceDroppedElsewhereSnapsWhenItsWayHomePassesItsPlace) {
    // Home at (3, 0), place at the origin: dragged round the place to (-3, 0) and dropped there,
    // it flies home along the x axis, right over its place.
    Load([&] { MakePiece({3, 0}, {0, 0}, true); });
    Frame();
    const Piece p = pieces[0];
    Press({3, 0});
    for (Vec2 corner : {Vec2{3, 3}, Vec2{-3, 3}, Vec2{-3, 0}}) {
        MoveTo(corner);
        Frames(150);
        ASSERT_FALSE(Snapped(p)) << "snapped on the way to " << corner.x << ", " << corner.y;
    }
    Release();
    ASSERT_TRUE(FramesUntil([&] { return Snapped(p); }, 60));
    EXPECT_EQ(p.object->transform().position(), Vec3(0, 0, 0));
    EXPECT_EQ(controller->ParcaSayisi(), 0);
}

TEST_F(Snapping, LetGoWithTheFingerOnItsPlaceThePieceGoesOnAndSnapsElsewhereItGoesHome) {
    // Home at (6, 0), place at the origin, snap distance 0.75. A quick drag to the place: the
    // finger is lifted on the place while the softly following piece is still well behind.
    struct Case {
        Vec2 liftedAt;
        bool snaps;
    };
    for (const Case c : {Case{{0.3f, 0}, true}, Case{{0, -0.6f}, true}, Case{{1.2f, 0}, false}, Case{{0, 2}, false}}) {
        SCOPED_TRACE(std::to_string(c.liftedAt.x) + "," + std::to_string(c.liftedAt.y));
        pieces.clear();
        Load([&] { MakePiece({6, 0}, {0, 0}, true); });
        Frame();
        const Piece p = pieces[0];
        Press({6, 0});
        MoveTo(c.liftedAt);
        MoveTo(c.liftedAt);
        ASSERT_GT((p.object->transform().position().xy() - Vec2{0, 0}).magnitude(), 1.0f) << "still behind";
        Release();
        if (c.snaps) {
            ASSERT_TRUE(FramesUntil([&] { return Snapped(p); }, 30));
            EXPECT_EQ(p.object->transform().position(), Vec3(0, 0, 0));
        } else {
            // The return is unchanged: straight home, drawn on top until it is there.
            ASSERT_TRUE(FramesUntil([&] { return p.object->transform().position() == Vec3(6, 0, 0); }, 120));
            EXPECT_FALSE(Snapped(p));
            EXPECT_EQ(p.sprite->sortingOrder, kPieceLayer);
        }
    }
}

TEST_F(Snapping, EachPieceSnapsOnceAndLowersTheCountOnce) {
    Load([&] {
        MakePiece({0.1f, 0}, {0, 0}, true);
        MakePiece({4.2f, 0}, {4, 0}, true);
        MakePiece({-4, 0.3f}, {-4, 0}, true);
        Listen();
    });
    Frame();  // all three lie within reach of their places from the start
    EXPECT_EQ(CountNamed("yildiz_particle"), 3);
    EXPECT_EQ(CountNamed("SnappingSound"), 3);
    Frames(30);
    EXPECT_EQ(seen, (std::vector<int>{3, 2, 1, 0}));  // the count at start, then one per snap
}

TEST_F(Snapping, TheLastSnapStartsTheCompletionInTheSameFrameAndTheRemovalComesAtItsEnd) {
    Load([&] {
        MakePiece({0.2f, 0}, {0, 0}, true);
        MakePiece({6, 0}, {4, 0}, true);
    });
    Frame();
    const Piece last = pieces[1];
    std::int64_t completedIn = -1;
    bool pieceStillThere = false;
    controller->ParcaSayisiEvent.Subscribe([&](int ps) {
        if (ps != 0) return;
        completedIn = Time::frameCount();
        pieceStillThere = last.object->GetComponent<SpriteRenderer>() != nullptr;
        // What the completion sequence does first: remove every piece.
        for (const Piece& p : pieces) Destroy(p.object);
    });
    Ref<Object> lastRef = last.object;
    last.object->transform().position({4.3f, 0, 0});
    Frame();
    EXPECT_EQ(completedIn, Time::frameCount());
    EXPECT_TRUE(pieceStillThere);
    EXPECT_FALSE(lastRef);  // destroyed at the end of that frame
    for (const auto& line : Log::Lines()) EXPECT_NE(line.level, LogLevel::Error) << line.text;
}

TEST_F(Snapping, TheSnapSoundPlaysItsClipOnceAndThenRemovesItsObject) {
    Load([&] { MakePiece({0.2f, 0}, {0, 0}, true); });
    Frame();
    Object* sound = e->Find("SnappingSound");
    ASSERT_NE(sound, nullptr);
    auto* audio = sound->GetComponent<AudioSource>();
    ASSERT_NE(audio, nullptr);
    ASSERT_NE(audio->clip, nullptr);
    EXPECT_NEAR(audio->clip->length, kSnapSeconds, 1e-3);
    Frame();
    EXPECT_TRUE(audio->isPlaying());
    const double started = Time::time();
    Ref<Object> ref = sound;
    while (ref && Time::time() - started < 1.0) Frame();
    EXPECT_FALSE(ref);
    EXPECT_NEAR(Time::time() - started, kSnapSeconds, 2.5 * puzzletest::kFrame);
}

// Counts what a sound device would be asked to play.
class CountingDevice : public AudioBackend {
public:
    int plays = 0;
    int Play(const AudioClip&, bool, float, double) override { return ++plays; }
    void Stop(int) override {}
    void SetVolume(int, float) override {}
    void SetMasterVolume(float) override {}
};

TEST_F(Snapping, TheSnapSoundReachesTheDeviceOnceNotRestartedAFrameLater) {
    CountingDevice device;
    AudioSource::SetBackend(&device);
    struct Unplug {
        ~Unplug() { AudioSource::SetBackend(nullptr); }
    } unplug;
    Load([&] { MakePiece({0.2f, 0}, {0, 0}, true); });
    Ref<Object> sound;
    ASSERT_TRUE(FramesUntil([&] { return static_cast<bool>(sound = e->Find("SnappingSound")); }, 3));
    ASSERT_TRUE(FramesUntil([&] { return !sound; }, 120));
    EXPECT_EQ(device.plays, 1);
}

TEST_F(Snapping, TheStarBurstEndsAndRemovesItself) {
    Load([&] { MakePiece({0.2f, 0}, {0, 0}, true); });
    Frame();
    Object* burst = e->Find("yildiz_particle");
    ASSERT_NE(burst, nullptr);
    EXPECT_EQ(burst->transform().position(), Vec3(0, 0, 0));
    ASSERT_NE(burst->GetComponent<ParticleBurst>(), nullptr);
    Ref<Object> ref = burst;
    EXPECT_TRUE(FramesUntil([&] { return !ref; }, 120));
}

}  // namespace
