// The desktop's house interstitial: when it counts as loaded, what it covers, and the ways out.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/HouseAdvertising.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UiPicking.h"

using namespace engine;

namespace {

// Counts the back-key presses the game itself sees.
class BackKeyReader : public Component {
public:
    int seen = 0;
    void Update() override {
        if (Input::GetKeyDown(KeyCode::Escape)) ++seen;
    }
};

// SetUp needs the screen size in place before anything is laid out, and TearDown lets go of the
// advertisement before the engine. The input and screen size are put back afterwards because both
// are static state that the next test would inherit.
class HouseAdvertisingTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::Clear();
        Input::Reset();
        Screen::SetSize(1920, 1080);
        e = std::make_unique<Engine>();
        InstallUiPicker(*e);
        e->RegisterScene("a", [] {});
        e->RegisterScene("b", [] {});
        e->LoadFirstScene("a");
    }
    void TearDown() override {
        ad.reset();
        e.reset();
        Input::Reset();
        Screen::SetSize(1280, 720);
    }
    void Make(HouseAdOptions options) {
        // The options come by value, so a test can change its own copy and call Make again.
        // Content set by the caller is replaced here.
        options.content = [] {
            HouseAdContent c;
            c.badge = "AD";
            c.headline = "More puzzles";
            return c;
        };
        service = std::make_unique<HouseAdvertising>(std::move(options));
        ad = service->CreateInterstitial("unit");
        // The count is kept in the fixture and not per advertisement, so it adds up over all the
        // closes in one test.
        ad->OnAdClosed.Subscribe([this](InterstitialAd&, const AdClosedArgs&) { ++closed; });
    }
    // A loaded advertisement on the screen.
    void ShowOne(double closeAfter = 3) {
        HouseAdOptions o;
        // With no delay the advertisement is loaded straight after LoadAd, so Show can follow
        // without running a frame.
        o.loadSeconds = 0;
        o.closeAfterSeconds = closeAfter;
        Make(o);
        ad->LoadAd(service->BuildDefaultRequest());
        ad->Show();
        // A failed ASSERT leaves this helper but not the test that called it.
        ASSERT_TRUE(service->showing());
    }
    // Press and release get a frame each, so the game sees them as two separate events.
    void Tap(Vec2 at) {
        Input::QueuePointerMove(at);
        Input::QueuePointerDown(at);
        e->RunFrames(1);
        Input::QueuePointerUp(at);
        e->RunFrames(1);
    }
    // An object marked for destruction can still be listed, so it is passed over. An inactive
    // button is found too, which lets a test hold it before it appears.
    Object* CloseButton() const {
        for (Object* o : e->AllObjects())
            if (o->name() == kHouseAdCloseButton && !o->destroyPending()) return o;
        return nullptr;
    }

    std::unique_ptr<Engine> e;
    std::unique_ptr<HouseAdvertising> service;
    std::shared_ptr<InterstitialAd> ad;
    int closed = 0;
};

TEST_F(HouseAdvertisingTest, LoadsOnlyOnceItsDelayHasPassedSinceTheRequestAndNeverWhenToldSo) {
    HouseAdOptions o;
    o.loadSeconds = 2;
    Make(o);
    EXPECT_FALSE(ad->IsLoaded());  // nothing requested yet
    ad->LoadAd(service->BuildDefaultRequest());
    // 1.9 seconds is just short of the 2 second delay, and the 0.2 added below makes 2.1, just
    // past it.
    e->RunSeconds(1.9);
    EXPECT_FALSE(ad->IsLoaded());
    ad->Show();  // not loaded: nothing shows
    EXPECT_FALSE(service->showing());
    e->RunSeconds(0.2);
    EXPECT_TRUE(ad->IsLoaded());

    // The 2 second delay is still set in these options, so 30 seconds without loading shows that
    // neverLoads wins over it.
    o.neverLoads = true;
    Make(o);
    ad->LoadAd(service->BuildDefaultRequest());
    e->RunSeconds(30);
    EXPECT_FALSE(ad->IsLoaded());
}

TEST_F(HouseAdvertisingTest, WhileItShowsNothingUnderItTakesAPressOrTheBackKey) {
    Object* canvas = Object::Create("game_canvas");
    canvas->AddComponent<Canvas>();
    Object* under = Object::Create("game_button", canvas);
    // Centred on a 1920x1080 screen, the 400 unit square spans x 760 to 1160 and y 340 to 740, so
    // a tap at (960, 540) hits its middle.
    under->AddComponent<RectTransform>()->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {400, 400});
    under->AddComponent<UIImage>();
    int clicks = 0;
    under->AddComponent<Button>()->AddClick([&] { ++clicks; });
    auto* reader = Object::Create("back")->AddComponent<BackKeyReader>();
    e->RunFrames(1);
    Tap({960, 540});
    ASSERT_EQ(clicks, 1);  // the game's button works before

    ShowOne();
    Tap({960, 540});
    EXPECT_EQ(clicks, 1);
    e->RunFrames(1);

    // This comes a few frames after Show, while the close button still has most of its three
    // seconds to wait. The back key therefore does not depend on that button.
    Input::QueueKeyDown(KeyCode::Escape);
    e->RunFrames(1);
    // The key must be released here, or the second press below would not count as a new key-down.
    Input::QueueKeyUp(KeyCode::Escape);
    e->RunFrames(1);
    EXPECT_EQ(reader->seen, 0);  // the back key closed the advertisement and went no further
    EXPECT_FALSE(service->showing());
    EXPECT_EQ(closed, 1);

    Tap({960, 540});
    EXPECT_EQ(clicks, 2);  // and the game answers again
    Input::QueueKeyDown(KeyCode::Escape);
    e->RunFrames(1);
    EXPECT_EQ(reader->seen, 1);
}

TEST_F(HouseAdvertisingTest, TheCloseButtonAppearsInTimeTopRightBigEnoughAndClosesIt) {
    ShowOne(3);
    // The button exists from the start but is inactive. The pointer is kept so that the same
    // object can be checked through the scene load.
    Object* close = CloseButton();
    ASSERT_NE(close, nullptr);
    e->RunSeconds(2.9);
    EXPECT_FALSE(close->activeInHierarchy());
    e->RunSeconds(0.2);
    ASSERT_TRUE(close->activeInHierarchy());

    // At the 1920x1080 reference: at least 140 px, in the top right corner.
    Rect r = close->GetComponent<RectTransform>()->screenRect();
    // The corner limits come to x above 1536 and y above 810. Screen y grows upward, so a large y
    // means near the top, and the extra half pixel at the far edges allows for rounding.
    EXPECT_GE(r.width, 140);
    EXPECT_GE(r.height, 140);
    EXPECT_GT(r.x, 1920 * 0.8f);
    EXPECT_GT(r.y, 1080 * 0.75f);
    EXPECT_LE(r.xMax(), 1920.5f);
    EXPECT_LE(r.yMax(), 1080.5f);

    // It never moves, and a scene load does not take the advertisement away.
    e->LoadSceneAsync("b");
    e->RunFrames(3);
    // Without this check the next lines could pass simply because the scene had not changed yet.
    ASSERT_EQ(e->activeScene().name, "b");
    ASSERT_TRUE(service->showing());
    EXPECT_EQ(close->GetComponent<RectTransform>()->screenRect(), r);

    Tap(r.center());
    EXPECT_FALSE(service->showing());
    EXPECT_EQ(closed, 1);
    e->RunFrames(1);
    EXPECT_EQ(CloseButton(), nullptr);
}

TEST_F(HouseAdvertisingTest, TheCloseButtonComesWithinFiveSecondsWhateverItIsToldAndAShownAdIsNoLongerLoaded) {
    // 60 seconds is asked for, yet the button must be there after 5.05, so the wait is capped at
    // five seconds.
    ShowOne(60);
    // Showing uses up the load, so another LoadAd is needed before the next Show.
    EXPECT_FALSE(ad->IsLoaded());
    e->RunSeconds(5.05);
    ASSERT_NE(CloseButton(), nullptr);
    EXPECT_TRUE(CloseButton()->activeInHierarchy());
}

TEST_F(HouseAdvertisingTest, DestroyTakesItAwayWithoutAClosedEventAndTheSameObjectLoadsAgain) {
    ShowOne();
    ad->Destroy();
    EXPECT_FALSE(service->showing());
    EXPECT_EQ(closed, 0);
    // A capture left behind would keep the back key from the game after the advertisement has
    // gone.
    EXPECT_FALSE(Input::keysCaptured());
    ad->LoadAd(service->BuildDefaultRequest());
    EXPECT_TRUE(ad->IsLoaded());
    ad->Show();
    EXPECT_TRUE(service->showing());
    EXPECT_TRUE(service->CloseShown());
    EXPECT_FALSE(service->CloseShown());  // nothing left to close
    // Destroy added nothing and CloseShown added one, so the subscription made in Make outlived
    // both the Destroy and the second load.
    EXPECT_EQ(closed, 1);
}

}  // namespace
