/*
 * Builds category pages from a made-up catalogue and drives them with simulated fingers, checking
 * which puzzles they list, how they turn and which way they read. The fixture registers one scene
 * per puzzle plus "sayfa", whose builder stores the finished page in a member, so a test opens a
 * category and then examines that member. Input is queued first and takes effect in the frame run
 * after it, and a page turn needs a further second of frames before positions are compared.
 * Catalogue, screen size and language are global state, set before the page that depends on them
 * is built.
 */
#include "game/pages/CategoryPage.h"

#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIImage.h"
#include "game/navigation/OkumaYonu.h"
#include "game/navigation/SceneSelect.h"
#include "game/navigation/Swiping.h"
#include "game/catalogue/Catalogue.h"
#include "tests/game/navigation/NavigationFixture.h"

using namespace engine;
using yapboz::PuzzleEntry;
using yapboz::Swiping;
using yapboz::YapbozTurleri;

namespace {

// The scene name doubles as the figure, and all entries share one picture path, so the tests tell
// puzzles apart by scene name alone.
PuzzleEntry Puzzle(const std::string& scene, YapbozTurleri category) {
    PuzzleEntry e;
    e.scene = scene;
    e.category = category;
    e.figure = scene;
    e.picture = "Pictures/Figures/none";
    return e;
}

// Fourteen animals (three pages), with two jobs in between: each page lists its own in order.
class CategoryPages : public navigationtest::NavigationTest {
protected:
    // The base set-up comes first because the scenes are registered on its engine, and Start()
    // comes last, once catalogue and scenes are in place. The jobs follow animals 3 and 9, so a
    // page that took a plain run of the catalogue instead of filtering by category would list the
    // wrong names.
    void SetUp() override {
        NavigationTest::SetUp();
        Screen::SetSize(1920, 1080);
        std::vector<PuzzleEntry> catalogue;
        for (int i = 1; i <= 14; ++i) {
            catalogue.push_back(Puzzle("hayvan" + std::to_string(i), YapbozTurleri::Hayvanlar));
            if (i == 3 || i == 9) catalogue.push_back(Puzzle("meslek" + std::to_string(i), YapbozTurleri::Meslekler));
        }
        yapboz::SetCatalogue(catalogue);
        for (const auto& p : catalogue) e->RegisterScene(p.scene, [] { navigationtest::Camera(); });
        // The builder reads the category when the scene loads, not when it is registered, so one
        // scene serves them all. Each load replaces the page member, and objects taken from the
        // earlier page must not be used afterwards.
        e->RegisterScene("sayfa", [this] { page = yapboz::BuildCategoryPage(category); });
        Start();
    }
    // Both the catalogue and the screen size outlive the fixture, so they are put back for the
    // tests that run next.
    void TearDown() override {
        yapboz::ReloadCatalogue();
        Screen::SetSize(1280, 720);
        NavigationTest::TearDown();
    }
    // The category must be set before the load, since the scene's builder reads it then.
    void Open(YapbozTurleri c) {
        category = c;
        Load("sayfa");
        e->Frame(navigationtest::kFrame);
    }
    Swiping* Strip() const { return page.canvas->GetComponent<Swiping>(); }
    // The name must belong to an object in the current scene that has a screen position; neither
    // result is checked before it is dereferenced.
    Vec2 Centre(const std::string& name) const { return *UiScreenPosition(*e->Find(name)); }
    // A finger from `from` by dx pixels over `frames` frames, then lifted.
    void Sweep(Vec2 from, float dx, int frames = 12) {
        // The press gets a frame of its own before the finger moves, so the page sees where the
        // sweep began.
        Input::QueuePointerMove(from);
        Input::QueuePointerDown(from);
        e->Frame(navigationtest::kFrame);
        // Each position is worked out from the start, not from the last step, so rounding doesn't
        // build up and the final move lands on the lifting point. With dx -960 and 12 frames the
        // finger moves 80 px a frame.
        for (int i = 1; i <= frames; ++i) {
            Input::QueuePointerMove({from.x + dx * i / frames, from.y});
            e->Frame(navigationtest::kFrame);
        }
        Input::QueuePointerUp({from.x + dx, from.y});
        e->Frame(navigationtest::kFrame);
    }
    void Settle() { e->RunSeconds(1); }

    YapbozTurleri category = YapbozTurleri::Hayvanlar;
    yapboz::CategoryPage page;
};

}  // namespace

TEST_F(CategoryPages, ListEveryPuzzleOfTheCategoryInCatalogueOrderSixToAPage) {
    Open(YapbozTurleri::Hayvanlar);
    ASSERT_EQ(page.puzzleButtons.size(), 14u);
    ASSERT_EQ(page.pages.size(), 3u);
    // Integer division gives the page: 0 to 5 on the first, 6 to 11 on the second, 12 and 13 on
    // the third.
    for (std::size_t i = 0; i < 14; ++i) {
        Object* b = page.puzzleButtons[i];
        const std::string scene = "hayvan" + std::to_string(i + 1);
        EXPECT_EQ(b->name(), scene);
        EXPECT_EQ(b->GetComponent<yapboz::SceneSelect>()->sahne_adi, scene);
        EXPECT_EQ(b->parent(), page.pages[i / 6]);
    }
    EXPECT_EQ(Strip()->sayfa_sayisi, 3);

    Open(YapbozTurleri::Meslekler);
    ASSERT_EQ(page.puzzleButtons.size(), 2u);
    EXPECT_EQ(page.puzzleButtons[0]->name(), "meslek3");
    EXPECT_EQ(page.puzzleButtons[1]->name(), "meslek9");
    EXPECT_EQ(Strip()->sayfa_sayisi, 1);
    EXPECT_FALSE(e->Find("SwipeIleri")) << "one page needs no arrows";

    Open(YapbozTurleri::MeyvelerVeSebzeler);
    EXPECT_TRUE(page.puzzleButtons.empty());
    EXPECT_EQ(Strip()->sayfa_sayisi, 1) << "an empty category still has its page";
}

TEST_F(CategoryPages, ASweepOfAFifthOfTheScreenStepsOnePageAndOpensNothing) {
    Open(YapbozTurleri::Hayvanlar);
    // Out past a fifth of the width and back, lifted over the button it began on.
    const Vec2 onButton = Centre("hayvan5");
    Input::QueuePointerMove(onButton);
    Input::QueuePointerDown(onButton);
    e->Frame(navigationtest::kFrame);
    // A fifth of 1920 is 384 px and the furthest point here is 403.2, yet the finger ends where it
    // began. The step therefore has to come from how far the sweep reached, not from where it was
    // lifted.
    for (float dx : {-150.0f, -300.0f, -0.21f * 1920, -300.0f, -150.0f, 0.0f}) {
        Input::QueuePointerMove({onButton.x + dx, onButton.y});
        e->Frame(navigationtest::kFrame);
    }
    // Looked at before the finger lifts, because lifting would end the press anyway and prove
    // nothing.
    EXPECT_FALSE(e->Find("hayvan5")->GetComponent<Button>()->pressed()) << "the button let go once it was a sweep";
    Input::QueuePointerUp(onButton);
    e->Frame(navigationtest::kFrame);
    Settle();
    ASSERT_EQ(Scene(), "sayfa") << "the button the sweep began on did not open its puzzle";
    EXPECT_EQ(Strip()->suanki_sayfa, 2);

    Sweep({960, 540}, -0.5f * 1920);
    Settle();
    EXPECT_EQ(Strip()->suanki_sayfa, 3) << "one page per sweep, however long";
    Sweep({960, 540}, -0.5f * 1920);
    Settle();
    EXPECT_EQ(Strip()->suanki_sayfa, 3) << "no page after the last";
    Sweep({300, 540}, 0.3f * 1920);
    Settle();
    EXPECT_EQ(Strip()->suanki_sayfa, 2) << "to the right: the page before";
}

TEST_F(CategoryPages, AShortMoveIsStillATapOnTheButtonUnderTheFinger) {
    Open(YapbozTurleri::Hayvanlar);
    // This is 144 px against the 384 a page turn needs, in four steps of 36.
    Sweep(Centre("hayvan2"), -0.075f * 1920, 4);  // well under a fifth, and still on the button
    EXPECT_EQ(Strip()->suanki_sayfa, 1);
    EXPECT_FALSE(Strip()->is_swiping);
    // The strip is read before this frame, while its page is still the current scene; the tap's
    // scene change shows after it.
    e->Frame(navigationtest::kFrame);
    EXPECT_EQ(Scene(), "hayvan2");
}

TEST_F(CategoryPages, ArrowsStepThePagesAndGreyOutAtTheEnds) {
    Open(YapbozTurleri::Hayvanlar);
    const Vec2 firstSlot = Centre("hayvan1");
    EXPECT_FALSE(e->Find("SwipeGeri")->GetComponent<Button>()->interactable);
    EXPECT_TRUE(e->Find("SwipeIleri")->GetComponent<Button>()->interactable);
    Tap(e->Find("SwipeIleri"));
    Settle();
    EXPECT_EQ(Strip()->suanki_sayfa, 2);
    EXPECT_TRUE(e->Find("SwipeGeri")->GetComponent<Button>()->interactable);
    // The second page's buttons now sit where the first page's did.
    EXPECT_NEAR(Centre("hayvan7").x, firstSlot.x, 0.01);
    EXPECT_NEAR(Centre("hayvan7").y, firstSlot.y, 0.01);
    EXPECT_LT(Centre("hayvan1").x, 0) << "the first page has slid off the screen";
    Tap(e->Find("SwipeIleri"));
    Settle();
    EXPECT_FALSE(e->Find("SwipeIleri")->GetComponent<Button>()->interactable);
    // The arrow is greyed out by now, so this tap must leave the page number at 3.
    Tap(e->Find("SwipeIleri"));
    Settle();
    EXPECT_EQ(Strip()->suanki_sayfa, 3);
}

TEST_F(CategoryPages, ASweepThatBeginsOnAPanelOverThePageLeavesThePageAlone) {
    Open(YapbozTurleri::Hayvanlar);
    Object* canvas = Object::Create("panel_canvas");
    canvas->AddComponent<Canvas>()->sortingOrder = 10;
    Object* panel = Object::Create("panel", canvas);
    // The panel spans the middle half of the screen, 480 to 1440 across and 270 to 810 up. The
    // sweep starts on it at 960, 540 and ends at 192, outside it, so it is the starting point that
    // decides.
    panel->AddComponent<RectTransform>()->Set({0.25f, 0.25f}, {0.75f, 0.75f}, {0.5f, 0.5f}, {}, {});
    panel->AddComponent<UIImage>();
    e->Frame(navigationtest::kFrame);
    Sweep({960, 540}, -0.4f * 1920);
    Settle();
    EXPECT_EQ(Strip()->suanki_sayfa, 1);
    Destroy(canvas);
    e->Frame(navigationtest::kFrame);
    Sweep({960, 540}, -0.4f * 1920);
    Settle();
    EXPECT_EQ(Strip()->suanki_sayfa, 2) << "the same sweep on the page itself";
}

TEST_F(CategoryPages, InArabicThePagesReadFromRightToLeft) {
    // Set before opening, so the page is built right to left from the start rather than turned
    // round afterwards.
    yapboz::Diller::language = yapboz::Language::Arabic;
    Open(YapbozTurleri::Hayvanlar);
    // The first card top right, the next to its left; the second row under the first.
    EXPECT_GT(Centre("hayvan1").x, Centre("hayvan2").x);
    EXPECT_GT(Centre("hayvan2").x, Centre("hayvan3").x);
    EXPECT_NEAR(Centre("hayvan4").x, Centre("hayvan1").x, 0.01);
    EXPECT_LT(Centre("hayvan4").y, Centre("hayvan1").y);
    // The next-page arrow on the left, pointing left; the first page's dot on the right.
    EXPECT_LT(Centre("SwipeIleri").x, 960);
    EXPECT_GT(Centre("SwipeGeri").x, 960);
    const auto* arrow = e->Find("SwipeIleri")->FindDescendant("resim")->GetComponent<UIImage>();
    ASSERT_TRUE(arrow->sprite);
    EXPECT_EQ(arrow->sprite->path, "Pictures/UI/left-arrow");
    EXPECT_GT(Centre("sayfa_noktasi (1)").x, Centre("sayfa_noktasi (2)").x);

    const Vec2 firstSlot = Centre("hayvan1");
    Tap(e->Find("SwipeIleri"));
    Settle();
    EXPECT_EQ(Strip()->suanki_sayfa, 2);
    EXPECT_NEAR(Centre("hayvan7").x, firstSlot.x, 0.01) << "the next page came in from the left";
    EXPECT_GT(Centre("hayvan1").x, 1920) << "and the first went off to the right";
    // The finger pulls the next page in from the left: a sweep to the right.
    Sweep({300, 540}, 0.4f * 1920);
    Settle();
    EXPECT_EQ(Strip()->suanki_sayfa, 3);
    Sweep({1600, 540}, -0.4f * 1920);
    Settle();
    EXPECT_EQ(Strip()->suanki_sayfa, 2) << "to the left: the page before";
}

TEST_F(CategoryPages, APageFollowsTheReadingDirectionWhenTheLanguageChanges) {
    Open(YapbozTurleri::Hayvanlar);
    Tap(e->Find("SwipeIleri"));
    Settle();
    const Vec2 shown = Centre("hayvan7");
    auto* yon = page.canvas->GetComponent<yapboz::OkumaYonu>();
    yapboz::Diller::language = yapboz::Language::Arabic;
    yon->Uygula();
    EXPECT_NEAR(Centre("hayvan7").x, 1920 - shown.x, 0.01) << "the page in view stays in view, mirrored";
    EXPECT_TRUE(Strip()->sagdanSola);
    yapboz::Diller::language = yapboz::Language::English;
    yon->Uygula();
    // Called twice on purpose: if each call flipped the page instead of setting its direction, the
    // second would mirror it again.
    yon->Uygula();
    EXPECT_NEAR(Centre("hayvan7").x, shown.x, 0.01) << "and back, once however often it is told";
    EXPECT_FALSE(Strip()->sagdanSola);
}
