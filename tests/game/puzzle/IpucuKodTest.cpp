#include <unistd.h>

#include <optional>

#include "engine/core/Time.h"
#include "engine/io/Prefs.h"
#include "game/puzzle/IpucuKod.h"
#include "tests/game/puzzle/PuzzleFixture.h"

using namespace engine;
using namespace yapboz;
using puzzletest::PuzzleTest;

namespace {

// Records where the piece stands when its own every-frame steps run (it is added after them).
class PoseProbe : public Component {
public:
    std::vector<Vec3> seen;
    void Update() override { seen.push_back(transform().position()); }
};

struct Pose {
    Vec3 position, scale;
    int order, shadowOrder;
    bool operator==(const Pose&) const = default;
};

class Hint : public PuzzleTest {
protected:
    void SetUp() override {
        PuzzleTest::SetUp();
        Prefs::Close();  // in memory, empty
    }
    void TearDown() override {
        PuzzleTest::TearDown();
        Prefs::Close();
    }

    // The hint goes on the camera before the pieces are made, as the puzzle template does it.
    void LoadWithHint(std::function<void()> build) {
        Load([this, build] {
            hint = controller->gameObject().AddComponent<IpucuKod>();
            build();
        });
        Frame();  // everything starts
    }

    Object* Hinted() const { return hint->IpucuParca(); }
    Pose PoseOf(const Piece& p) const {
        return {p.object->transform().position(), p.object->transform().localScale(), p.sprite->sortingOrder,
                p.shadow->sortingOrder};
    }
    bool Snapped(const Piece& p) const { return p.object->GetComponent<Yapisma>() == nullptr; }

    // Seconds of frames until a hint shows; nullopt when none came within `limit` seconds.
    std::optional<double> SecondsUntilHint(double limit, float dt = puzzletest::kFrame) {
        const double start = Time::time();
        while (Time::time() - start < limit) {
            Frame(dt);
            if (Hinted()) return Time::time() - start;
        }
        return std::nullopt;
    }
    void RunSeconds(double seconds, float dt = puzzletest::kFrame) {
        const double end = Time::time() + seconds;
        while (Time::time() < end - 1e-9) Frame(dt);
    }
    // Drags a piece from where it is drawn onto its place and lets go.
    void PlaceByHand(const Piece& p) {
        const Vec2 at = p.object->transform().position().xy();
        const Vec2 place = p.back->transform().position().xy();
        Press(at);
        for (int i = 1; i <= 120 && !Snapped(p); ++i) MoveTo(at + (place - at) * std::min(1.0f, static_cast<float>(i) / 30));
        Release();
    }

    IpucuKod* hint = nullptr;
};

constexpr Vec2 kFarPlace{-6, -5};

TEST_F(Hint, NoneBeforeTheWaitThenTheFirstPieceLiftsDriftsThirtyPercentPausesAndSpringsBackExactly) {
    LoadWithHint([&] {
        MakePiece({4, 2}, {-6, 2}, true);  // 10 units from its place
        MakePiece({4, -2}, kFarPlace, true);
    });
    const Piece p = pieces[0];
    auto* probe = p.object->AddComponent<PoseProbe>();
    // A press and release without moving first: the piece rests at home at a scale the drag's
    // own shrinking left it at, which is what the hint must give back.
    Press({4, 2});
    Frames(10);
    Release();  // it never left home, so the quiet begins here
    const double released = Time::time();
    Frames(120);
    const Pose before = PoseOf(p);
    ASSERT_EQ(before.position, Vec3(4, 2, 0));
    ASSERT_NE(before.scale, Vec3(1, 1, 1));
    const std::size_t objects = e->AllObjects().size();

    ASSERT_TRUE(SecondsUntilHint(20));
    EXPECT_NEAR(Time::time() - released, 8.0, 2 * puzzletest::kFrame);
    EXPECT_EQ(Hinted(), p.object);

    // Lifted to the held look and drawn above the others while it drifts toward its place.
    const std::size_t firstSeen = probe->seen.size();
    const double began = Time::time();
    float bestX = 4;
    int pauseFrames = 0;
    while (Hinted()) {
        const Pose now = PoseOf(p);
        EXPECT_LE(now.position.x, 4.4f);          // springs a little past home at most
        EXPECT_GE(now.position.x, 1.0f - 1e-4f);  // never beyond 30 % of the way
        EXPECT_EQ(now.position.y, 2.0f);
        bestX = std::min(bestX, now.position.x);
        if (hint->asama() == IpucuKod::Asama::Durma) {
            ++pauseFrames;
            EXPECT_NEAR(now.position.x, 1.0f, 1e-4f);
            EXPECT_NEAR(now.scale.x, 1.2f, 1e-4f);
            EXPECT_NEAR(now.scale.y, 1.2f, 1e-4f);
            EXPECT_EQ(now.order, 100);
            EXPECT_EQ(now.shadowOrder, 99);
        }
        EXPECT_FALSE(p.drag->dragging);
        EXPECT_EQ(e->AllObjects().size(), objects);  // nothing of its own: no sound, no text
        Frame();
    }
    EXPECT_NEAR(bestX, 4 - 0.3f * 10, 1e-4f);
    EXPECT_GT(pauseFrames, 20);
    EXPECT_NEAR(Time::time() - began, 0.9 + 0.6 + 0.45, 4 * puzzletest::kFrame);
    EXPECT_EQ(PoseOf(p), before);
    EXPECT_EQ(p.drag->transformFirstPos, Vec2(4, 2));
    // Its own steps never saw it anywhere but home.
    for (std::size_t i = firstSeen; i < probe->seen.size(); ++i) EXPECT_EQ(probe->seen[i], Vec3(4, 2, 0));
    // About two seconds in all, then a new wait of the full length.
    const std::optional<double> next = SecondsUntilHint(20);
    ASSERT_TRUE(next);
    EXPECT_NEAR(*next, 8.0, 2 * puzzletest::kFrame);
}

TEST_F(Hint, TheIdleTimeStartsWhenThePiecesBecomePlayableNotDuringTheShowOrTheScatter) {
    LevelBaslangic* opening = nullptr;
    LoadWithHint([&] {
        MakePiece({5, 0}, {-5, 0}, false);  // a second of flight at 10 units a second
        MakePiece({5, 3}, {-5, 3}, false);
        opening = MakeOpening();
        opening->baslangic_bekleme_suresi = 9;  // longer than the hint's wait
    });
    const double start = Time::time();
    ASSERT_TRUE(FramesUntil([&] { return pieces[0].drag->enabled(); }, 1200));
    const double playable = Time::time();
    EXPECT_GT(playable - start, 10.0);
    EXPECT_EQ(Hinted(), nullptr);
    const std::optional<double> after = SecondsUntilHint(20);
    ASSERT_TRUE(after);
    EXPECT_NEAR(*after, 8.0, 3 * puzzletest::kFrame);
}

TEST_F(Hint, NoneWhileAPieceIsHeldOrFlyingHomeAndTheWaitCountsFromItsRest) {
    LoadWithHint([&] {
        MakePiece({4, 2}, kFarPlace, true);
        MakePiece({-4, 2}, {-4, -5}, true);
    });
    pieces[1].drag->geriDonusDamping = 0.5f;  // a slow way home
    Press({-4, 2});
    MoveTo({-4, 6});
    RunSeconds(12);
    EXPECT_EQ(Hinted(), nullptr);
    Release();
    // Four units at half a unit a second, then the whole wait.
    const std::optional<double> after = SecondsUntilHint(30);
    ASSERT_TRUE(after);
    EXPECT_NEAR(*after, 8.0 + 8.0, 3 * puzzletest::kFrame);
}

TEST_F(Hint, EveryTouchStartsTheQuietTimeAgain) {
    // After 5 s of quiet: a piece dragged away and let go (it flies home), or a tap on the sky.
    for (const bool drag : {true, false}) {
        SCOPED_TRACE(drag ? "a piece dragged and let go" : "a tap on the empty sky");
        TearDown();
        SetUp();
        LoadWithHint([&] {
            MakePiece({4, 2}, kFarPlace, true);
            MakePiece({-4, 2}, {-4, -5}, true);
        });
        RunSeconds(5);
        ASSERT_EQ(Hinted(), nullptr);
        if (drag) {
            Press({-4, 2});
            MoveTo({-4, 4});
            RunSeconds(0.3);
            Release();
            ASSERT_TRUE(FramesUntil([&] { return hint->bos_sure > 0; }, 600)) << "the piece comes to rest";
        } else {
            Press({0, 6});
            Frame();
            Release();
            Frame();
        }
        const std::optional<double> after = SecondsUntilHint(20);
        ASSERT_TRUE(after);
        EXPECT_NEAR(*after, 8.0, 3 * puzzletest::kFrame) << "a whole wait after the touch, not what was left of it";
    }
}

TEST_F(Hint, NoneOnceTheLastPieceHasSnapped) {
    LoadWithHint([&] { MakePiece({4, 2}, {0, 0}, true); });
    PlaceByHand(pieces[0]);
    ASSERT_EQ(controller->ParcaSayisi(), 0);
    EXPECT_FALSE(SecondsUntilHint(30));
}

TEST_F(Hint, ChoosesTheFirstPieceOfTheLayoutWhileNothingIsPlaced) {
    LoadWithHint([&] {
        MakePiece({6, 4}, {-6, 4}, true);
        MakePiece({6, 0}, {-1, 0}, true);
        MakePiece({6, -4}, {-2, 0}, true);
    });
    ASSERT_TRUE(SecondsUntilHint(20));
    EXPECT_EQ(Hinted(), pieces[0].object);
}

TEST_F(Hint, ChoosesTheLoosePieceWhosePlaceIsNearestAPlacedPiece) {
    LoadWithHint([&] {
        MakePiece({6, 4}, {-5, 0}, true);    // 3 from the placed one
        MakePiece({6, 0}, {-4, 4}, true);    // 4.5
        MakePiece({-2, 0.2f}, {-2, 0}, true);  // snaps as play begins
        MakePiece({6, -4}, {-1, 1.2f}, true);  // 1.56: the easiest
        MakePiece({6, -6}, {1.5f, 3}, true);   // 4.6
    });
    ASSERT_TRUE(Snapped(pieces[2]));
    ASSERT_TRUE(SecondsUntilHint(20));
    EXPECT_EQ(Hinted(), pieces[3].object);
}

TEST_F(Hint, ATouchAnywhereEndsItAtOnceAndThePieceIsBackWithinAQuarterSecond) {
    LoadWithHint([&] {
        MakePiece({4, 2}, {-6, 2}, true);
        MakePiece({4, -2}, kFarPlace, true);
    });
    const Pose before = PoseOf(pieces[0]);
    ASSERT_TRUE(SecondsUntilHint(20));
    RunSeconds(1.2);  // in the pause, well away from home
    ASSERT_EQ(hint->asama(), IpucuKod::Asama::Durma);
    ASSERT_LT(PoseOf(pieces[0]).position.x, 1.5f);

    Press({0, 6});  // the empty sky
    EXPECT_EQ(hint->asama(), IpucuKod::Asama::Birakma);
    const double touched = Time::time();
    ASSERT_TRUE(FramesUntil([&] { return Hinted() == nullptr; }, 60));
    EXPECT_LE(Time::time() - touched, 0.25);
    EXPECT_EQ(PoseOf(pieces[0]), before);
    Release();
    // The hand still counts as quiet (no drag began), so the next hint keeps to its wait.
    EXPECT_TRUE(SecondsUntilHint(9));
}

TEST_F(Hint, PressingTheHintedPieceWhereItIsDrawnHandsItToTheChildWithoutASnap) {
    // At rest 1 from its place; the drift brings it to 0.7, inside the snap distance.
    LoadWithHint([&] {
        MakePiece({1, 0}, {0, 0}, true);
        MakePiece({4, -2}, kFarPlace, true);
    });
    ASSERT_TRUE(SecondsUntilHint(20));
    RunSeconds(1.2);
    const Vec2 drawn = pieces[0].object->transform().position().xy();
    ASSERT_NEAR(drawn.x, 0.7f, 1e-4f);
    Press(drawn);
    ASSERT_TRUE(pieces[0].drag->dragging);
    ASSERT_TRUE(FramesUntil([&] { return Hinted() == nullptr; }, 30));
    // Held still, it eases to its home plus the finger's travel (none): home, not its place.
    Frames(60);
    EXPECT_FALSE(Snapped(pieces[0]));
    EXPECT_NEAR((pieces[0].object->transform().position().xy() - Vec2(1, 0)).magnitude(), 0.0f, 1e-3f);
    EXPECT_NEAR(pieces[0].object->transform().localScale().x, 1.2f, 1e-3f);
    Release();
    Frames(60);
    EXPECT_FALSE(Snapped(pieces[0]));
    EXPECT_EQ(controller->ParcaSayisi(), 2);
    EXPECT_EQ(pieces[0].sprite->sortingOrder, kPieceLayer);
}

// Frame lengths from a fast display to a stalled one.
class HintFrames : public Hint, public ::testing::WithParamInterface<float> {};

TEST_P(HintFrames, AHintedPieceNeverSnapsByItselfEvenWhenTheDriftComesWithinTheSnapDistance) {
    LoadWithHint([&] {
        controller->yapisma_distance = 2.0f;
        MakePiece({2.5f, 0}, {0, 0}, true);  // the drift ends 1.75 from the place
        MakePiece({4, -4}, kFarPlace, true);
    });
    const float dt = GetParam();
    ASSERT_TRUE(SecondsUntilHint(20, dt));
    float nearest = 10;
    while (Hinted()) {
        nearest = std::min(nearest, pieces[0].object->transform().position().x);
        Frame(dt);
    }
    EXPECT_LT(nearest, 2.0f);  // it did come within the snap distance on screen
    EXPECT_FALSE(Snapped(pieces[0]));
    EXPECT_EQ(controller->ParcaSayisi(), 2);
    EXPECT_EQ(pieces[0].object->transform().position(), Vec3(2.5f, 0, 0));
}

INSTANTIATE_TEST_SUITE_P(Lengths, HintFrames, ::testing::Values(1.0f / 240, 1.0f / 60, 1.0f / 20),
                         [](const ::testing::TestParamInfo<float>& info) {
                             return "Every" + std::to_string(static_cast<int>(1000 * info.param)) + "ms";
                         });

struct WaitCase {
    std::optional<int> stored;
    bool hinted;
    int expected;
};

class WaitAfterAPuzzle : public Hint, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(WaitAfterAPuzzle, GrowsByTwoWithoutAHintShrinksByTwoWithOneWithinEightToTwenty) {
    const WaitCase c = GetParam();
    if (c.stored) Prefs::SetInt(IpucuKod::kBeklemeKey, *c.stored);
    IpucuKod::BeklemeyiGuncelle(c.hinted);
    EXPECT_EQ(Prefs::GetInt(IpucuKod::kBeklemeKey, -1), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, WaitAfterAPuzzle,
                         ::testing::Values(WaitCase{std::nullopt, false, 10}, WaitCase{std::nullopt, true, 8},
                                           WaitCase{12, false, 14}, WaitCase{12, true, 10}, WaitCase{18, false, 20},
                                           WaitCase{20, false, 20}, WaitCase{10, true, 8}, WaitCase{8, true, 8},
                                           // a damaged store counts from the nearest bound
                                           WaitCase{500, true, 18}, WaitCase{-40, false, 10},
                                           WaitCase{3, true, 8}));

TEST_F(Hint, ADamagedStoredWaitIsUsedWithinItsBounds) {
    Prefs::SetInt(IpucuKod::kBeklemeKey, 9999);
    LoadWithHint([&] { MakePiece({4, 2}, kFarPlace, true); });
    EXPECT_EQ(hint->ipucu_bekleme, 20.0f);
    EXPECT_EQ(Prefs::GetInt(IpucuKod::kBeklemeKey), 9999);  // reading writes nothing
}

// Whole puzzles, with the store on disk and read again as the next run would.
class HintAcrossRuns : public Hint {
protected:
    void SetUp() override {
        Hint::SetUp();
        dir_ = std::filesystem::temp_directory_path() / ("yapboz-hint-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir_);
        Prefs::Open(dir_);
    }
    void TearDown() override {
        Hint::TearDown();
        std::filesystem::remove_all(dir_);
    }
    // One puzzle of two pieces; with `idle`, the child waits for a hint before solving it.
    void Play(bool idle) {
        NewEngine();
        Load([this] {
            hint = controller->gameObject().AddComponent<IpucuKod>();
            MakePiece({4, 2}, {-2, 2}, true);
            MakePiece({4, -2}, {-2, -2}, true);
        });
        Frame();
        if (idle) {
            ASSERT_TRUE(FramesUntil([&] { return Hinted() != nullptr; }, 60 * 25));
        }
        ASSERT_TRUE(FramesUntil([&] { return Hinted() == nullptr; }, 600));
        for (const Piece& p : pieces) PlaceByHand(p);
        ASSERT_EQ(controller->ParcaSayisi(), 0);
        Frames(2);
    }
    void NewEngine() {
        pieces.clear();
        e.reset();
        e = std::make_unique<Engine>();
        RegisterPuzzleTemplates(*e);
    }
    void NextRun() {
        Prefs::Close();
        Prefs::Open(dir_);
    }
    std::filesystem::path dir_;
};

TEST_F(HintAcrossRuns, EveryPuzzleMovesTheWaitAndTheNextRunWaitsThatLong) {
    Play(false);
    NextRun();
    EXPECT_EQ(Prefs::GetInt(IpucuKod::kBeklemeKey), 10);
    Play(false);
    NextRun();
    EXPECT_EQ(Prefs::GetInt(IpucuKod::kBeklemeKey), 12);
    Play(true);
    NextRun();
    EXPECT_EQ(Prefs::GetInt(IpucuKod::kBeklemeKey), 10);

    NewEngine();
    LoadWithHint([&] { MakePiece({4, 2}, kFarPlace, true); });
    EXPECT_EQ(hint->ipucu_bekleme, 10.0f);
    const std::optional<double> after = SecondsUntilHint(30);
    ASSERT_TRUE(after);
    EXPECT_NEAR(*after, 10.0, 2 * puzzletest::kFrame);
}

}  // namespace
