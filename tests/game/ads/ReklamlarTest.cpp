// The advertising component: the counter rule, the log lines, reloading after a close, and the
// unit id it asks for.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/io/Config.h"
#include "engine/io/Resources.h"
#include "engine/platform/Advertising.h"
#include "engine/platform/HouseAdvertising.h"
#include "game/ads/Reklamlar.h"
#include "game/common/YapbozTur.h"
#include "game/language/Diller.h"
#include "game/scenes/AdObjects.h"
#include "game/catalogue/Catalogue.h"

using namespace engine;
using namespace yapboz;

namespace {

// An advertising service that writes down what it is asked; loads finish when the test says so.
struct Calls {
    // One list for the service and its interstitials, so a test can check the order of calls
    // across both.
    std::vector<std::string> log;
    // Read at every load. When false, the advertisement stays unloaded until the test sets its
    // flag by hand.
    bool fillAtOnce = true;
};

// Plays the life of one advertisement: a load makes it ready, showing uses up that readiness, and
// closing raises the event the component listens to. The flags are public so that a test can let a
// load finish late.
class FakeInterstitial : public InterstitialAd {
public:
    FakeInterstitial(std::string unit, Calls& calls) : InterstitialAd(std::move(unit)), calls_(calls) {}
    void LoadAd(const AdRequest&) override {
        calls_.log.push_back("load");
        loaded = calls_.fillAtOnce;
    }
    bool IsLoaded() const override { return loaded; }
    void Show() override {
        calls_.log.push_back("show");
        loaded = false;
        showing = true;
    }
    // Records the call and ends the showing, but the object itself stays usable, because the
    // component loads the same one again afterwards.
    void Destroy() override {
        calls_.log.push_back("destroy");
        showing = false;
    }
    void Close() {
        // Cleared before the event goes out, since the handler destroys and reloads this same
        // object while Raise is still running.
        showing = false;
        OnAdClosed.Raise(*this, AdClosedArgs{});
    }
    bool loaded = false;
    bool showing = false;

private:
    Calls& calls_;
};

class FakeAdvertising : public AdvertisingService {
public:
    explicit FakeAdvertising(Calls& calls) : calls_(calls) {}
    void Initialize(std::function<void()> done) override {
        calls_.log.push_back("initialise");
        // Runs inside the call, so whatever waits for the service to be ready happens without
        // another frame.
        done();
    }
    std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string& unitId) override {
        calls_.log.push_back("create " + unitId);
        // Kept as well as returned, so the tests can close or fill the very object the component
        // holds.
        last = std::make_shared<FakeInterstitial>(unitId, calls_);
        return last;
    }
    // Before the first interstitial is created there is nothing to ask, hence the null check.
    bool showing() const override { return last && last->showing; }
    bool CloseShown() override {
        if (!showing()) return false;
        last->Close();
        return true;
    }
    std::shared_ptr<FakeInterstitial> last;

private:
    Calls& calls_;
};

class ReklamlarTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::Clear();
        Log::MuteStderr(true);
        // The component's state is static and outlives an engine, so it is cleared before the new
        // service and engine come in.
        Reklamlar::ResetForNewRun();
        auto service = std::make_unique<FakeAdvertising>(calls);
        // Taken before ownership moves to Advertising; the pointer is good only until TearDown
        // replaces the service.
        fake = service.get();
        Advertising::Install(std::move(service));
        e = std::make_unique<Engine>();
    }
    void TearDown() override {
        // The engine goes first, so components are torn down while the service is still installed.
        // The static state is cleared next, and the service is removed last.
        e.reset();
        Reklamlar::ResetForNewRun();
        Advertising::Install(nullptr);
        Log::MuteStderr(false);
    }
    // The ids and the test flag are set between adding the component and its first frame, because
    // it reads them when that frame starts it.
    Reklamlar* Start(bool test = false) {
        auto* r = Object::Create("reklamlar")->AddComponent<Reklamlar>();
        r->test = test;
        r->tam_ekran_ad_test_id = "test-unit";
        r->tam_ekran_ad_real_id = "real-unit";
        e->RunFrames(1);
        return r;
    }
    int Shows() const { return static_cast<int>(std::count(calls.log.begin(), calls.log.end(), "show")); }
    static int LogCount(const std::string& text) {
        int n = 0;
        for (const auto& l : Log::Lines())
            if (l.text == text) ++n;
        return n;
    }

    Calls calls;
    FakeAdvertising* fake = nullptr;
    std::unique_ptr<Engine> e;
};

TEST_F(ReklamlarTest, BeforeItsFirstFrameItStartsTheServiceAndLoadsOneInterstitial) {
    Start();
    EXPECT_EQ(calls.log, (std::vector<std::string>{"initialise", "create real-unit", "load"}));
    EXPECT_EQ(Reklamlar::interstitialAd, fake->last);
}

TEST_F(ReklamlarTest, ShowsAtEveryMultipleOfThreeAndNowhereElse) {
    Start();
    struct Step {
        int value;
        bool shows;
    };
    // Each shown advertisement is closed before the next opening, so one is always loaded.
    const Step steps[] = {{1, false}, {2, false}, {3, true},  {4, false}, {5, false}, {6, true},
                          {7, false}, {9, true},  {0, false}, {-3, false}, {12, true}};
    int shows = 0;
    for (Step s : steps) {
        SCOPED_TRACE(s.value);
        Reklamlar::Sayac(s.value);
        EXPECT_EQ(Reklamlar::Sayac(), s.value);
        shows += s.shows;
        EXPECT_EQ(Shows(), shows);
        EXPECT_EQ(fake->showing(), s.shows);
        // Closing triggers the reload, which fills at once here, so the next multiple finds an
        // advertisement ready.
        if (fake->showing()) fake->CloseShown();
    }
    EXPECT_EQ(LogCount(Reklamlar::kShowingLog), 4);
    EXPECT_EQ(LogCount(Reklamlar::kNotLoadedLog), 0);
}

TEST_F(ReklamlarTest, ANotLoadedInterstitialIsSkippedWithItsLogLineAndNotRetried) {
    calls.fillAtOnce = false;
    Start();
    Reklamlar::Sayac(3);
    EXPECT_EQ(Shows(), 0);
    EXPECT_EQ(LogCount(Reklamlar::kNotLoadedLog), 1);
    fake->last->loaded = true;  // it arrives later: nothing shows until the next multiple
    Reklamlar::Sayac(4);
    Reklamlar::Sayac(5);
    EXPECT_EQ(Shows(), 0);
    Reklamlar::Sayac(6);
    EXPECT_EQ(Shows(), 1);
    EXPECT_EQ(LogCount(Reklamlar::kShowingLog), 1);
}

TEST_F(ReklamlarTest, AfterACloseTheSameInterstitialIsDestroyedAndLoadedAgainOnce) {
    Start();
    Reklamlar::Sayac(3);
    // Emptied so that the list below holds just what the close causes. A handler subscribed twice
    // would leave destroy and load in it twice.
    calls.log.clear();
    fake->CloseShown();
    EXPECT_EQ(calls.log, (std::vector<std::string>{"destroy", "load"}));  // no new interstitial, one subscriber
    EXPECT_EQ(Reklamlar::interstitialAd, fake->last);

    // The advertisement for 6 was already loaded by the close above, so it still shows; the reload
    // after it is the one left hanging.
    calls.fillAtOnce = false;
    Reklamlar::Sayac(6);
    calls.log.clear();
    fake->CloseShown();
    Reklamlar::Sayac(9);  // reached while the reload is still under way
    EXPECT_EQ(LogCount(Reklamlar::kNotLoadedLog), 1);
    // Reaching 9 added neither a show nor a second load to the list.
    EXPECT_EQ(calls.log, (std::vector<std::string>{"destroy", "load"}));
}

TEST_F(ReklamlarTest, WithTestSetTheTestUnitIsAskedFor) {
    Start(true);
    // The entry after "initialise". Using at() makes a log that is too short throw instead of
    // reading past its end.
    EXPECT_EQ(calls.log.at(1), "create test-unit");
    EXPECT_EQ(Reklamlar::interstitialAd->unitId(), "test-unit");
}

TEST_F(ReklamlarTest, ALaterCopyGoesAwayAndTheFirstKeepsItsInterstitial) {
    Reklamlar* first = Start();
    auto* copy = Object::Create("reklamlar")->AddComponent<Reklamlar>();
    e->RunFrames(2);
    EXPECT_EQ(Reklamlar::instance.get(), first);
    // The copy may already be destroyed, so its address is compared and nothing is read through
    // it.
    EXPECT_FALSE(Reklamlar::instance.get() == copy);
    EXPECT_EQ(std::count(calls.log.begin(), calls.log.end(), "initialise"), 1);
}

TEST_F(ReklamlarTest, WithoutTheAdvertisingObjectAnOpeningOnlyLogsThatNothingLoaded) {
    // No component was started, yet the static counter still works and treats the absent
    // interstitial as one that is not loaded.
    Reklamlar::Sayac(3);
    EXPECT_EQ(LogCount(Reklamlar::kNotLoadedLog), 1);
}

TEST_F(ReklamlarTest, TheStartSceneObjectTakesBothUnitIdsFromTheConfigResource) {
    Resources::SetRoot(YAPBOZ_SOURCE_RESOURCES);
    auto values = ParseConfig(Resources::LoadText("config").value_or(""));
    // A missing file or key reads as an empty string here, so these checks stop the test before
    // two empty ids could match each other below.
    ASSERT_FALSE(values[kTestIdKey].empty());
    ASSERT_FALSE(values[kRealIdKey].empty());
    // With equal ids the loop could not tell which of the two was chosen.
    EXPECT_NE(values[kTestIdKey], values[kRealIdKey]);
    for (bool test : {false, true}) {
        SCOPED_TRACE(test);
        Reklamlar::ResetForNewRun();
        calls.log.clear();
        UseTestAds(test);
        CreateRunLongAdObjects();
        e->RunFrames(1);
        EXPECT_EQ(Reklamlar::interstitialAd->unitId(), values[test ? kTestIdKey : kRealIdKey]);
        // Removed with a frame to carry it out, so the next pass does not meet a living first
        // object and give way to it as a later copy.
        Destroy(&Reklamlar::instance->gameObject());
        e->RunFrames(1);
    }
    // The choice is kept outside the engine, so it is set back for later tests.
    UseTestAds(false);
}

TEST(HouseAdContentTest, ShowsOtherCategoriesFirstAndIsMarkedInTheCurrentLanguage) {
    auto entry = [](const char* scene, YapbozTurleri c) {
        PuzzleEntry e;
        e.scene = scene;
        e.category = c;
        e.picture = std::string("Pictures/Figures/") + scene;
        return e;
    };
    // Two animals, two professions and one dinosaur, with animals chosen as the current category
    // below.
    SetCatalogue({entry("fil", YapbozTurleri::Hayvanlar), entry("kedi", YapbozTurleri::Hayvanlar),
                  entry("doktor", YapbozTurleri::Meslekler), entry("itfaiyeci", YapbozTurleri::Meslekler),
                  entry("trex", YapbozTurleri::Dinozorlar)});
    YapbozTur::yapbozTuru = YapbozTurleri::Hayvanlar;
    Diller::language = Language::Arabic;
    Diller::ui_dict = {{kBadgeKey, "إعلان · AD"}, {kHeadlineKey, "أحجيات جديدة في انتظارك!"}};
    HouseAdContent c = HouseAdContentNow();
    // The other categories take turns: doktor from the first, trex from the second, then itfaiyeci
    // as the first one's next. The three places are full before the current category's fil and
    // kedi get one.
    EXPECT_EQ(c.pictures, (std::vector<std::string>{"Pictures/Figures/doktor", "Pictures/Figures/trex",
                                                    "Pictures/Figures/itfaiyeci"}));
    EXPECT_TRUE(c.rightToLeft);
    EXPECT_EQ(c.badge, "إعلان · AD");
    EXPECT_EQ(c.headline, "أحجيات جديدة في انتظارك!");

    // A catalogue of one category still fills the advertisement.
    SetCatalogue({entry("fil", YapbozTurleri::Hayvanlar), entry("kedi", YapbozTurleri::Hayvanlar)});
    Diller::language = Language::German;
    Diller::ui_dict.clear();  // an interface file without the words still marks the advertisement
    c = HouseAdContentNow();
    // With no other category to draw on, the current one supplies its two pictures, fewer than
    // three and without repeats.
    EXPECT_EQ(c.pictures.size(), 2u);
    EXPECT_FALSE(c.rightToLeft);
    EXPECT_EQ(c.badge, "AD");

    // The catalogue, category and language are all static, so they are put back for the tests that
    // follow.
    ReloadCatalogue();
    YapbozTur::yapbozTuru = YapbozTurleri::None;
    Diller::ResetForNewRun();
}

TEST(ConfigTest, KeysAndValuesLoseTheirSpacesAndCommentsAndJunkLinesCountForNothing) {
    ConfigValues v = ParseConfig("# a comment\n  a = 1 \nno equals here\n=orphan\nb=x=y\r\n\nc =\n");
    // The line splits at its first equals sign, so b keeps "x=y", and the carriage return is
    // trimmed with the spaces. An empty key drops the line, while an empty value is kept, as for
    // c.
    EXPECT_EQ(v, (ConfigValues{{"a", "1"}, {"b", "x=y"}, {"c", ""}}));
}

}  // namespace
