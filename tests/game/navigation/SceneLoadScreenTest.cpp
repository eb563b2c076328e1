/*
 * Checks when the loading screen hides, that one copy of it lives across scene loads, and that its
 * caption follows the language. The screen is made by the "anasayfa" scene, so a test calls
 * Start() before it uses the static members of SceneLoadScreen. From then on Show() makes it
 * visible, and a load stored in asyncOperation is what lets a later frame hide it and clear the
 * stored load.
 */
#include "game/navigation/SceneLoadScreen.h"

#include "game/language/Diller.h"
#include "game/navigation/SceneLoadScreenUI.h"
#include "tests/game/navigation/NavigationFixture.h"

using namespace engine;
using yapboz::Diller;
using yapboz::Language;
using yapboz::SceneLoadScreen;

namespace {
class LoadingScreen : public navigationtest::NavigationTest {};
}  // namespace

TEST_F(LoadingScreen, StartsHiddenAndHidesInTheFrameTheStoredLoadIsDone) {
    Start();
    ASSERT_TRUE(SceneLoadScreen::thisObejct);
    EXPECT_FALSE(SceneLoadScreen::Showing());
    SceneLoadScreen::Show();
    auto unstored = SceneManager::LoadSceneAsync("P1");
    // The screen was made in "anasayfa" and still shows after P1 has replaced that scene, so it
    // must outlive the scene it came from.
    e->RunFrames(3);
    EXPECT_TRUE(unstored->isDone());
    EXPECT_TRUE(SceneLoadScreen::Showing()) << "a load it was not given does not hide it";
    SceneLoadScreen::asyncOperation = SceneManager::LoadSceneAsync("P2");
    EXPECT_TRUE(SceneLoadScreen::Showing());
    e->Frame(navigationtest::kFrame);
    EXPECT_EQ(Scene(), "P2");
    EXPECT_FALSE(SceneLoadScreen::Showing()) << "hidden in the scene that loaded";
    EXPECT_FALSE(SceneLoadScreen::asyncOperation);
}

TEST_F(LoadingScreen, ALoadStoredWhileHiddenWaitsForTheNextShowing) {
    Start();
    SceneLoadScreen::asyncOperation = SceneManager::LoadSceneAsync("P1");
    e->RunFrames(3);
    // P1 finished loading during these frames, yet the stored load is kept until a frame in which
    // the screen is visible.
    EXPECT_TRUE(SceneLoadScreen::asyncOperation) << "a hidden screen does not look";
    SceneLoadScreen::Show();
    e->Frame(navigationtest::kFrame);
    EXPECT_FALSE(SceneLoadScreen::Showing());
    EXPECT_FALSE(SceneLoadScreen::asyncOperation);
}

TEST_F(LoadingScreen, LivesOnceAcrossLoadsOfTheHomePage) {
    Start();
    // Going back to "anasayfa" runs its builder again, which creates another SceneLoadScreen
    // object. The address tells whether the first one survived or was replaced.
    Object* kept = SceneLoadScreen::thisObejct.get();
    Load("P1");
    Load("anasayfa");
    e->Frame(navigationtest::kFrame);
    EXPECT_EQ(SceneLoadScreen::thisObejct.get(), kept);
    int screens = 0;
    for (Object* o : e->AllObjects())
        if (o->GetComponent<SceneLoadScreen>()) ++screens;
    EXPECT_EQ(screens, 1);
}

TEST_F(LoadingScreen, CaptionFollowsTheLanguageAndArabicShowsItsOwn) {
    Text* plain = nullptr;
    RichText* arabic = nullptr;
    // Runs at the end of the "anasayfa" builder, so it must be set before Start(), and Find can
    // already see the SceneLoadScreen object.
    homeExtras = [&] {
        Object* o = Object::Find("SceneLoadScreen");
        Object* p = Object::Create("yukleniyor_text", o);
        plain = p->AddComponent<Text>();
        Object* a = Object::Create("yukleniyor_text_arapca", o);
        arabic = a->AddComponent<RichText>();
        arabic->text("جار التحميل...");
        auto* ui = o->AddComponent<yapboz::SceneLoadScreenUI>();
        ui->yukleniyor_text = plain;
        ui->yukleniyor_text_arapca = arabic;
    };
    Diller::language = Language::Turkish;
    Start();
    SceneLoadScreen::Show();
    e->Frame(navigationtest::kFrame);
    // The dictionary holds "Yükleniyor" without dots; the caption adds them.
    EXPECT_EQ(plain->text(), "Yükleniyor...");
    EXPECT_TRUE(plain->gameObject().activeSelf());
    EXPECT_FALSE(arabic->gameObject().activeSelf());

    Diller::language = Language::Arabic;
    Diller::ui_dict["yukleniyor"] = "جار التحميل";
    auto diller = std::make_shared<Diller>();
    // The language and the dictionary are both changed before this call, because it is the call
    // that makes the captions pick them up.
    diller->OnLanguageCahnged();
    EXPECT_FALSE(plain->gameObject().activeSelf());
    EXPECT_TRUE(arabic->gameObject().activeSelf());
    EXPECT_EQ(arabic->text(), "جار التحميل...") << "the Arabic caption keeps the page's text";

    Diller::language = Language::English;
    Diller::ui_dict["yukleniyor"] = "Loading";
    diller->OnLanguageCahnged();
    EXPECT_EQ(plain->text(), "Loading...");
    EXPECT_TRUE(plain->gameObject().activeSelf());
    // The language is static and outlives the test, so it goes back to the value set at the top.
    Diller::language = Language::Turkish;
}
