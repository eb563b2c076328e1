/*
 * Drives the ways out of a page (the puzzle's back button, the home button, the back key and the
 * puzzle buttons) and checks the scene, the history, the previous scene and the current category
 * after each. Category and history are static state shared by these controls, so tests set the
 * category before loading a page. A tap changes the history at once, while the scene follows
 * later: a frame is enough for a direct change, and the loading screen needs a longer wait.
 */
#include "game/navigation/AnaSayfaButton.h"

#include "game/navigation/AlertDialog.h"
#include "game/navigation/AnasayfaBack.h"
#include "game/navigation/SceneSelect.h"
#include "game/pages/AlertDialogTemplate.h"
#include "tests/game/navigation/NavigationFixture.h"

using namespace engine;
using yapboz::GeriButton;
using yapboz::SceneLoadScreen;
using yapboz::YapbozTur;
using yapboz::YapbozTurleri;
using Names = std::vector<std::string>;

namespace {

class BackToCategory : public navigationtest::NavigationTest {
protected:
    // The dialog template is needed by the test that presses back on the home page. It is
    // registered here so that tests which rebuild the fixture in a loop get it again.
    void SetUp() override {
        NavigationTest::SetUp();
        yapboz::RegisterAlertDialogTemplate(*e);
    }
    Object* BackButton() { return e->Find("AnaSayfaButton"); }
};

}  // namespace

// Dropping "P1" leaves the category page last, so the previous scene becomes the entry before it,
// "anasayfa". Both are checked before the wait because they change with the tap, not with the
// arrival.
TEST_F(BackToCategory, DropsThePuzzleFromTheHistoryAndOpensItsPageBehindTheLoadingScreen) {
    Start();
    YapbozTur::yapbozTuru = YapbozTurleri::Hayvanlar;
    Load("hayvanlaranasayfa");
    Load("P1");
    ASSERT_EQ(History(), (Names{"anasayfa", "hayvanlaranasayfa", "P1"}));
    Tap(BackButton());
    EXPECT_EQ(History(), (Names{"anasayfa", "hayvanlaranasayfa"}));
    EXPECT_EQ(Previous(), "anasayfa");
    EXPECT_TRUE(SceneLoadScreen::Showing());
    Wait(0.25);
    EXPECT_EQ(Scene(), "hayvanlaranasayfa");
    EXPECT_EQ(YapbozTur::yapbozTuru, YapbozTurleri::Hayvanlar) << "the category stays";
    EXPECT_FALSE(SceneLoadScreen::Showing());
}

// The history is overwritten after the load, which records scenes itself. The single entry is kept
// so the list does not become empty, and the page still opens because it is chosen by category,
// not from the history.
TEST_F(BackToCategory, AHistoryOfOneEntryStaysAndLeavesNoPreviousScene) {
    Start();
    YapbozTur::yapbozTuru = YapbozTurleri::Meslekler;
    Load("P1");
    GeriButton::sceneler = {"P1"};
    GeriButton::OncekiScene = "anasayfa";
    Tap(BackButton());
    EXPECT_EQ(History(), Names{"P1"});
    EXPECT_EQ(Previous(), "none");
    Wait(0.25);
    EXPECT_EQ(Scene(), "meslekleranasayfa");
}

// The unchanged history shows that a category without a page is turned away before the puzzle is
// dropped. The wait is twice the one that suffices elsewhere, so a late scene change would be
// noticed.
TEST_F(BackToCategory, DoesNothingForACategoryWithoutAReachablePage) {
    for (YapbozTurleri category : {YapbozTurleri::None, YapbozTurleri::Masallar, YapbozTurleri::Buyukler,
                                   static_cast<YapbozTurleri>(42)}) {
        SCOPED_TRACE(static_cast<int>(category));
        // The framework has already called SetUp and will call TearDown after the body, so each
        // round closes the open fixture first and leaves a new one open.
        TearDown();
        SetUp();
        Start();
        YapbozTur::yapbozTuru = category;
        Load("P1");
        const Names before = History();
        Tap(BackButton());
        Wait(0.5);
        EXPECT_EQ(Scene(), "P1");
        EXPECT_EQ(History(), before);
        EXPECT_FALSE(SceneLoadScreen::Showing());
    }
}

// The button keeps the category it saw at its start: opened under MeyvelerVeSebzeler, it still
// leads there although Hayvanlar is current when it is tapped.
TEST_F(BackToCategory, CapturesTheCategoryItsSceneWasOpenedIn) {
    Start();
    YapbozTur::yapbozTuru = YapbozTurleri::MeyvelerVeSebzeler;
    Load("P1");
    YapbozTur::yapbozTuru = YapbozTurleri::Hayvanlar;  // changed after the button started
    Tap(BackButton());
    Wait(0.25);
    EXPECT_EQ(Scene(), "meyvelervesebzeler");
}

TEST_F(BackToCategory, TheHomeButtonGoesStraightHomeAndTheWayBackStartsThere) {
    // From a puzzle with a full history (the last puzzle's end screen) and from a category page.
    for (const bool fromPuzzle : {true, false}) {
        SCOPED_TRACE(fromPuzzle ? "from a puzzle" : "from a category page");
        TearDown();
        SetUp();
        Start();
        Application::platform(RuntimePlatform::Android);
        YapbozTur::yapbozTuru = YapbozTurleri::Hayvanlar;
        Load("hayvanlaranasayfa");
        if (fromPuzzle) Load("P1");
        // The home button is added by hand to the page already loaded, and gets a frame to start
        // before it is tapped.
        Object* home = Object::Create("AnasayfaBack");
        home->AddComponent<Button>();
        home->AddComponent<yapboz::AnasayfaBack>();
        e->Frame(navigationtest::kFrame);
        Tap(home);
        EXPECT_FALSE(SceneLoadScreen::Showing());
        e->Frame(navigationtest::kFrame);
        EXPECT_EQ(Scene(), "anasayfa");
        EXPECT_EQ(History(), Names{"anasayfa"});
        EXPECT_EQ(Previous(), "none");
        EXPECT_EQ(YapbozTur::yapbozTuru, YapbozTurleri::None);

        // Another category next: it is recorded, and the back key leads home from it.
        YapbozTur::yapbozTuru = YapbozTurleri::Meslekler;
        // Two entries show that the trail restarted at home; with the old one kept, the earlier
        // category page would still be in the list.
        Load("meslekleranasayfa");
        EXPECT_EQ(History(), (Names{"anasayfa", "meslekleranasayfa"}));
        Back();
        e->RunFrames(2);
        EXPECT_EQ(Scene(), "anasayfa");
        EXPECT_EQ(YapbozTur::yapbozTuru, YapbozTurleri::None);
        // And on the home page the first press asks.
        Back();
        e->Frame(navigationtest::kFrame);
        EXPECT_TRUE(yapboz::AlertDialog::isShowing);
    }
}

// A back step takes the category from the page it lands on, so the differing Hayvanlar is replaced
// by Meslekler. The on-screen button instead uses the category it captured.
TEST_F(BackToCategory, ABackStepOntoACategoryPageMakesItsCategoryCurrent) {
    Start();
    YapbozTur::yapbozTuru = YapbozTurleri::Meslekler;
    Load("meslekleranasayfa");
    Load("P1");
    YapbozTur::yapbozTuru = YapbozTurleri::Hayvanlar;  // however it came to differ
    Back();
    Wait(0.25);
    EXPECT_EQ(Scene(), "meslekleranasayfa");
    EXPECT_EQ(YapbozTur::yapbozTuru, YapbozTurleri::Meslekler);
}

// The scene name is set before the first frame, ahead of the button's start. Both bad names are
// tapped before one shared check, and since the page stays loaded, the third button can still be
// used afterwards.
TEST_F(BackToCategory, APuzzleButtonOpensItsSceneAndANameOfNoSceneStaysPut) {
    Start();
    Load("hayvanlaranasayfa");
    auto button = [](const std::string& name, const std::string& scene) {
        Object* o = Object::Create(name);
        o->AddComponent<Button>();
        o->AddComponent<yapboz::SceneSelect>()->sahne_adi = scene;
        return o;
    };
    Object* ghost = button("ghost", "no such scene");
    Object* empty = button("empty", "");
    Object* p2 = button("P2", "P2");
    e->Frame(navigationtest::kFrame);
    Tap(ghost);
    Tap(empty);
    e->Frame(navigationtest::kFrame);
    EXPECT_EQ(Scene(), "hayvanlaranasayfa");
    Tap(p2);
    EXPECT_FALSE(SceneLoadScreen::Showing()) << "a puzzle opens without the loading screen";
    e->Frame(navigationtest::kFrame);
    EXPECT_EQ(Scene(), "P2");
}
