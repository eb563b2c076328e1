/*
 * Presses the back key inside a running engine and checks its outcomes: close a panel, go back in
 * the scene history, ask before leaving, or do nothing. A test begins on the home page with Start,
 * moves with Load and presses with Back, then compares the active scene with the static state of
 * GeriButton: sceneler is the history, OncekiScene the place the key leads to, objeler the
 * registered panels. The fixture resets that state around each test. Extra home page objects come
 * from homeExtras, which has to be set before Start because the home scene's builder runs it.
 */
#include "game/navigation/GeriButton.h"

#include "game/navigation/AlertDialog.h"
#include "game/navigation/AnaSayfaButtons.h"
#include "game/pages/AlertDialogTemplate.h"
#include "tests/game/navigation/NavigationFixture.h"

using namespace engine;
using yapboz::GeriButton;
using yapboz::SceneLoadScreen;
using yapboz::YapbozTur;
using yapboz::YapbozTurleri;
using Names = std::vector<std::string>;

namespace {

class BackKey : public navigationtest::NavigationTest {
protected:
    void SetUp() override {
        // The base creates the engine that the next line hands to the template registration, so
        // this call has to come first.
        NavigationTest::SetUp();
        yapboz::RegisterAlertDialogTemplate(*e);
    }
    static Object* Panel(const std::string& name) {
        Object* p = Object::Create(name);
        p->SetActive(false);
        return p;
    }
    // The home page's settings and credits panels with their toggles.
    void HomePanels(yapboz::AnaSayfaButtons*& toggles) {
        // The lambda writes through the caller's pointer each time the home page is built. The
        // pointer must therefore outlive the scenes, and after the home page is loaded again it
        // names the new toggles, not the destroyed ones.
        homeExtras = [&toggles] {
            Object* o = Object::Create("toggles");
            toggles = o->AddComponent<yapboz::AnaSayfaButtons>();
            toggles->ayarlar = Panel("ayarlar");
            toggles->jenerik = Panel("jenerik");
        };
    }
    // Opens a panel the way its toggle does.
    static void Open(Object* panel) {
        panel->SetActive(true);
        // With an argument the call registers the panel as topmost; without one, as the tests use
        // it below, it reads the topmost panel.
        GeriButton::En_ustteki_obje(panel);
    }
};

}  // namespace

TEST_F(BackKey, WalksTheHistoryRowByRow) {
    Start();
    EXPECT_EQ(History(), Names{"anasayfa"});
    EXPECT_EQ(Previous(), "none");

    // Load changes the scene and nothing else, so the category is set by hand. The check for None
    // further down would prove nothing if it had been None all along.
    YapbozTur::yapbozTuru = YapbozTurleri::Hayvanlar;
    Load("hayvanlaranasayfa");
    EXPECT_EQ(History(), (Names{"anasayfa", "hayvanlaranasayfa"}));
    EXPECT_EQ(Previous(), "anasayfa");

    Load("P1");
    EXPECT_EQ(History(), (Names{"anasayfa", "hayvanlaranasayfa", "P1"}));
    EXPECT_EQ(Previous(), "hayvanlaranasayfa");

    Load("P2");  // the next-puzzle button
    EXPECT_EQ(History(), (Names{"anasayfa", "hayvanlaranasayfa", "P1"})) << "a full history records nothing more";
    EXPECT_EQ(Previous(), "hayvanlaranasayfa");

    // The row of P1 is dropped although P2 is in view, and the key leads to the row before it.
    // That leaves two rows, so Previous becomes the home page.
    Back();
    EXPECT_TRUE(SceneLoadScreen::Showing()) << "a category page is reached behind the loading screen";
    // The switch is delayed: P2 stays active under the loading screen. After 0.21 s the history is
    // already shortened, and two more frames bring the category page.
    EXPECT_EQ(Scene(), "P2");
    Wait(0.21);
    EXPECT_EQ(History(), (Names{"anasayfa", "hayvanlaranasayfa"}));
    EXPECT_EQ(Previous(), "anasayfa");
    e->RunFrames(2);
    EXPECT_EQ(Scene(), "hayvanlaranasayfa") << "back from the next puzzle leads to the category, not to P1";
    EXPECT_FALSE(SceneLoadScreen::Showing());

    Back();
    EXPECT_EQ(YapbozTur::yapbozTuru, YapbozTurleri::None);
    EXPECT_FALSE(SceneLoadScreen::Showing()) << "the home page loads at once";
    EXPECT_EQ(History(), Names{"anasayfa"});
    EXPECT_EQ(Previous(), "none");
    e->RunFrames(2);
    EXPECT_EQ(Scene(), "anasayfa");

    Back();
    EXPECT_EQ(History(), Names{"anasayfa"});
    EXPECT_EQ(Previous(), "none");
    EXPECT_FALSE(yapboz::AlertDialog::isShowing) << "no exit question off Android";
    e->RunFrames(3);
    EXPECT_EQ(Scene(), "anasayfa");
}

TEST_F(BackKey, WithNoPreviousSceneOutsideTheHomePageGoesHomeBehindTheLoadingScreen) {
    Start();
    GeriButton::sceneler.clear();  // as if the history had been emptied
    GeriButton::OncekiScene.reset();
    YapbozTur::yapbozTuru = YapbozTurleri::Meslekler;
    Load("P1");
    // Builds by hand a state that plain navigation doesn't give here: one row in the history, no
    // previous scene, and a page other than home in view.
    GeriButton::sceneler = {"P1"};
    GeriButton::OncekiScene.reset();
    Back();
    EXPECT_EQ(YapbozTur::yapbozTuru, YapbozTurleri::None);
    EXPECT_TRUE(SceneLoadScreen::Showing());
    Wait(0.25);
    EXPECT_EQ(Scene(), "anasayfa");
    EXPECT_EQ(History(), (Names{"P1", "anasayfa"})) << "going home removes nothing; the home page is recorded as any new scene";
    EXPECT_FALSE(SceneLoadScreen::Showing());
}

TEST_F(BackKey, IsIgnoredWhileTheLoadingScreenShows) {
    Start();
    Load("hayvanlaranasayfa");
    // Shows the screen with no load under way, so a change of scene or history after the press
    // could come from the key alone.
    SceneLoadScreen::Show();
    Back();
    e->RunFrames(3);
    EXPECT_EQ(Scene(), "hayvanlaranasayfa");
    EXPECT_EQ(History(), (Names{"anasayfa", "hayvanlaranasayfa"}));
}

TEST_F(BackKey, ClosesTheTopmostPanelsBeforeNavigating) {
    Start();
    Load("hayvanlaranasayfa");
    // Panels of the page in view.
    Object* first = Panel("first");
    // Both panels are made after Load, since objects of the earlier page are destroyed with their
    // scene.
    Object* second = Panel("second");
    Open(first);
    Open(second);
    Back();
    EXPECT_FALSE(second->activeSelf());
    EXPECT_TRUE(first->activeSelf()) << "the later panel closes first";
    // Closing the second panel took it off the list, which leaves the first as the topmost.
    EXPECT_EQ(GeriButton::En_ustteki_obje(), first);
    Back();
    EXPECT_FALSE(first->activeSelf());
    EXPECT_TRUE(GeriButton::objeler.empty());
    EXPECT_EQ(GeriButton::En_ustteki_obje(), first) << "an emptied list keeps the panel just closed";
    e->RunFrames(2);
    EXPECT_EQ(Scene(), "hayvanlaranasayfa");
    // The list is empty by now, so this third press is the first one that reaches the navigation.
    Back();
    e->RunFrames(2);
    EXPECT_EQ(Scene(), "anasayfa") << "with no panel left the key navigates";
}

TEST_F(BackKey, ClosesThePanelThatShowsWhenTheOneAboveWasClosedByItsOwnToggle) {
    yapboz::AnaSayfaButtons* toggles = nullptr;
    HomePanels(toggles);
    Start();
    Application::platform(RuntimePlatform::Android);
    // Settings, then the credits from it, then the credits' own close control.
    toggles->AyarPanelAK();
    toggles->JenerikAK();
    toggles->JenerikAK();
    // The topmost entry reads as null once the credits are closed by their toggle, though settings
    // still shows beneath. Back can't go by that value alone; it has to find the panel that is
    // still active.
    EXPECT_EQ(GeriButton::En_ustteki_obje(), nullptr);
    ASSERT_TRUE(toggles->ayarlar->activeSelf());

    Back();
    EXPECT_FALSE(toggles->ayarlar->activeSelf()) << "the panel that shows closes first";
    // Gives a dialog a frame in which to appear before its absence is checked.
    e->Frame(navigationtest::kFrame);
    EXPECT_FALSE(yapboz::AlertDialog::isShowing) << "and no question comes with it";
    Back();
    e->Frame(navigationtest::kFrame);
    EXPECT_TRUE(yapboz::AlertDialog::isShowing) << "nothing shows any more: the next press asks";
}

TEST_F(BackKey, APanelClosedByItsToggleIsNeverClosedASecondTime) {
    yapboz::AnaSayfaButtons* toggles = nullptr;
    HomePanels(toggles);
    Start();
    Load("hayvanlaranasayfa");
    // The home page is already in the history, so the rows stay {anasayfa, hayvanlaranasayfa}. A
    // press that navigates can then be told from one that closes a panel, because it removes the
    // second row. The reload also rebuilt the panels, and toggles now points to the new ones.
    Load("anasayfa");  // home again by loading it: the history still leads to the animals page
    ASSERT_EQ(Previous(), "anasayfa");
    toggles->AyarPanelAK();
    toggles->AyarPanelAK();
    EXPECT_FALSE(toggles->ayarlar->activeSelf());
    EXPECT_EQ(GeriButton::En_ustteki_obje(), nullptr);
    ASSERT_EQ(GeriButton::objeler.size(), 1u) << "closed by its toggle, settings stays registered";
    // The list now holds the hidden settings panel with the credits above it, so the next press
    // has to pick by what shows and not merely flip the entries.
    toggles->JenerikAK();
    EXPECT_EQ(GeriButton::objeler.size(), 2u);

    Back();
    EXPECT_FALSE(toggles->jenerik->activeSelf());
    EXPECT_FALSE(toggles->ayarlar->activeSelf()) << "the closed settings panel is not opened again";
    Back();
    EXPECT_FALSE(toggles->ayarlar->activeSelf());
    EXPECT_EQ(History(), Names{"anasayfa"}) << "the second press navigates: nothing showed to close";
    EXPECT_EQ(Previous(), "none");
}

TEST_F(BackKey, APanelOfAnUnloadedSceneStaysListedAndNeverStopsTheKey) {
    Object* stale = nullptr;
    homeExtras = [&] { stale = Panel("stale"); };
    Start();
    Open(stale);
    // The Ref turns false when its object is destroyed. The raw pointer can't tell, so the test
    // asks the Ref after the load.
    Ref<Object> kept = stale;
    Load("hayvanlaranasayfa");
    ASSERT_FALSE(kept) << "the home page's panel went with its scene";
    ASSERT_EQ(GeriButton::objeler.size(), 1u);
    Back();
    e->RunFrames(2);
    EXPECT_EQ(Scene(), "anasayfa") << "the key navigated instead of closing a panel";
    // Coming home ran homeExtras again and made a new hidden panel, but it was never opened, so
    // the one entry is still the old one.
    EXPECT_EQ(GeriButton::objeler.size(), 1u) << "the stale entry stays for good";

    // A live panel closed above the stale one leaves the stale one topmost: the next press navigates.
    Load("hayvanlaranasayfa");
    Object* live = Panel("live");
    Open(live);
    Back();
    EXPECT_FALSE(live->activeSelf());
    // The live panel's entry went when the key closed it; the entry left over is the stale one.
    EXPECT_EQ(GeriButton::objeler.size(), 1u);
    Back();
    e->RunFrames(2);
    EXPECT_EQ(Scene(), "anasayfa");
}

// Home, the category page and P1 fill the three rows. P2 and then another category page are both
// left out, so the previous scene remains the middle row.
TEST_F(BackKey, AFourthDistinctSceneIsNotRecorded) {
    Start();
    Load("meslekleranasayfa");
    Load("P1");
    Load("P2");
    Load("meyvelervesebzeler");
    EXPECT_EQ(History(), (Names{"anasayfa", "meslekleranasayfa", "P1"}));
    EXPECT_EQ(Previous(), "meslekleranasayfa");
}

TEST_F(BackKey, AsksBeforeLeavingOnlyOnAndroidAndOnlyOnce) {
    for (RuntimePlatform platform : {RuntimePlatform::LinuxPlayer, RuntimePlatform::Editor, RuntimePlatform::Android}) {
        SCOPED_TRACE(Application::PlatformName(platform));
        // Each platform needs a fresh engine and navigation state, so the fixture is torn down and
        // set up by hand. The platform is set after SetUp because SetUp resets Application.
        TearDown();
        SetUp();
        Application::platform(platform);
        Start();
        Back();
        const bool android = platform == RuntimePlatform::Android;
        EXPECT_EQ(yapboz::AlertDialog::isShowing, android);
        // Dialogs already waiting to be destroyed are left out of both counts, so a replaced
        // dialog would not pass for a second one.
        int dialogs = 0;
        for (Object* o : e->AllObjects())
            if (o->name() == "AlertDialog" && !o->destroyPending()) ++dialogs;
        Back();
        int after = 0;
        for (Object* o : e->AllObjects())
            if (o->name() == "AlertDialog" && !o->destroyPending()) ++after;
        EXPECT_EQ(dialogs, android ? 1 : 0);
        EXPECT_EQ(after, dialogs) << "a second press while it shows adds no second dialog";
        EXPECT_FALSE(Application::quitRequested());
    }
}
