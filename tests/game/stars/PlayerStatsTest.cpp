#include <optional>

#include "engine/core/Object.h"
#include "engine/io/Prefs.h"
#include "tests/game/stars/RewardFixture.h"

using namespace engine;
using namespace yapboz;

namespace {

class PlayerStatsTest : public rewardtest::RewardTest {
protected:
    // The start-up scene as the game has it: the star counter among its run-long objects.
    void RegisterStartScene() {
        e->RegisterScene("anasayfa", [] { CreateRunLongRewardObjects(); });
        e->RegisterScene("puzzle", [] {});
    }
    int PlayerStatsObjects() const {
        int n = 0;
        for (Object* o : e->AllObjects())
            if (o->GetComponent<PlayerStats>()) ++n;
        return n;
    }
};

TEST_F(PlayerStatsTest, TheFirstInstanceLoadsTheStoredCountAndAnnouncesIt) {
    struct Case {
        std::optional<int> stored;
        int loaded;
    };
    // A fresh installation has no key; a value written from outside is brought within the bounds.
    for (Case c : {Case{std::nullopt, 0}, Case{0, 0}, Case{42, 42}, Case{-7, 0}, Case{-5, 0},
                   Case{PlayerStats::kMaxYildizCount, PlayerStats::kMaxYildizCount},
                   Case{2147483647, PlayerStats::kMaxYildizCount}, Case{-2147483647 - 1, 0}}) {
        SCOPED_TRACE(c.stored ? std::to_string(*c.stored) : "absent");
        Prefs::Close();
        ResetRewardState();
        changes.clear();
        PlayerStats::YildizCountChanged.Subscribe([this](int n) { changes.push_back(n); });
        if (c.stored) Prefs::SetInt("yildiz_count", *c.stored);

        Object::Create("stats")->AddComponent<PlayerStats>();

        EXPECT_EQ(PlayerStats::YildizCount(), c.loaded);
        EXPECT_EQ(changes, std::vector<int>{c.loaded});
        EXPECT_EQ(Prefs::HasKey("yildiz_count"), c.stored.has_value());  // loading writes nothing
    }
}

TEST_F(PlayerStatsTest, EveryAssignmentAnnouncesEvenAnEqualValueAndNothingIsSavedUntilAsked) {
    PlayerStats::YildizCount(5);
    PlayerStats::YildizCount(5);
    EXPECT_EQ(changes, (std::vector<int>{5, 5}));
    EXPECT_FALSE(Prefs::HasKey("yildiz_count"));

    PlayerStats::SaveYildizCount();
    EXPECT_EQ(Prefs::GetInt("yildiz_count", -1), 5);
}

TEST_F(PlayerStatsTest, OpeningTheStartSceneAgainKeepsStarsEarnedSinceTheLastSave) {
    RegisterStartScene();
    Prefs::SetInt("yildiz_count", 10);
    e->LoadFirstScene("anasayfa");
    ASSERT_EQ(PlayerStats::YildizCount(), 10);
    // A Ref turns false once its object is destroyed, so it can show later that this very instance
    // survived.
    Ref<PlayerStats> kept = PlayerStats::instance;

    e->LoadSceneAsync("puzzle");
    e->RunFrames(2);
    // From 10 this reaches 13 in memory while 10 stays stored, so a second load from the
    // preferences would show up as 10.
    for (int i = 0; i < 3; ++i) PlayerStats::YildizCount(PlayerStats::YildizCount() + 1);  // stars landed, unsaved
    changes.clear();

    e->LoadSceneAsync("anasayfa");  // the home button during the balloons
    e->RunFrames(2);

    EXPECT_EQ(PlayerStats::YildizCount(), 13);
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(Prefs::GetInt("yildiz_count"), 10);
    EXPECT_TRUE(kept);
    EXPECT_EQ(PlayerStats::instance.get(), kept.get());
    EXPECT_EQ(PlayerStatsObjects(), 1);  // the copy is gone, the kept one survived both loads
}

TEST_F(PlayerStatsTest, LosingFocusSavesTheCountAndGainingItDoesNot) {
    RegisterStartScene();
    e->LoadFirstScene("anasayfa");
    PlayerStats::YildizCount(4);

    e->QueueFocus(true);
    e->RunFrames(1);
    EXPECT_FALSE(Prefs::HasKey("yildiz_count"));

    e->QueueFocus(false);
    e->RunFrames(1);
    EXPECT_EQ(Prefs::GetInt("yildiz_count", -1), 4);

    // A page being hidden or closed gets no next frame: its save is written before the call returns.
    PlayerStats::YildizCount(6);
    e->DeliverFocusNow(false);
    EXPECT_EQ(Prefs::GetInt("yildiz_count", -1), 6);
}

TEST_F(PlayerStatsTest, EarnedStarsReachTheStoreWithinAQuarterSecondInAFewWritesASecond) {
    RegisterStartScene();
    e->LoadFirstScene("anasayfa");
    e->RunFrames(1);
    // A star every frame for two seconds, far more than a celebration brings.
    std::vector<int> earnedAt;  // the count at each frame
    int writes = 0, stored = Prefs::GetInt("yildiz_count", 0);
    for (int frame = 0; frame < 120; ++frame) {
        PlayerStats::YildizCount(PlayerStats::YildizCount() + 1);
        PlayerStats::SaveSoon();
        e->RunFrames(1);
        earnedAt.push_back(PlayerStats::YildizCount());
        const int now = Prefs::GetInt("yildiz_count", 0);
        if (now != stored) {
            ++writes;
            stored = now;
        }
        // At 60 frames a second, what was earned 15 frames (a quarter second) ago is stored.
        if (frame >= 16) {
            EXPECT_GE(stored, earnedAt[static_cast<std::size_t>(frame - 16)]) << "frame " << frame;
        }
    }
    EXPECT_LE(writes, 9);  // at most one write a quarter second
    e->RunSeconds(PlayerStats::kSaveInterval + 0.02);
    EXPECT_EQ(Prefs::GetInt("yildiz_count", 0), PlayerStats::YildizCount());  // the last ones too
}

}  // namespace
