/*
 * Drives the unlock panel of a category page by taps and checks the screen, the star count and the
 * stored preferences against each other. A tap on a lock opens the panel with that puzzle's price,
 * and OpenLock then either spends the stars and removes the lock or shows the not-enough notice.
 * Other tests follow the panel's listeners: to the language, to the star count and to the back
 * key. The panel's current puzzle and price are static, so they describe the last lock clicked.
 */
#include "engine/ui/Text.h"
#include "game/navigation/GeriButton.h"
#include "game/stars/KilitGostergesi.h"
#include "game/stars/KilitKanvasUiDil.h"
#include "tests/game/stars/UnlockFixture.h"

using namespace engine;
using namespace yapboz;

namespace {

// Starts each test on the animals page, where kedi costs 5 stars, aslan costs 8, and fil and ayi
// are free.
class UnlockPanel : public unlocktest::UnlockTest {
protected:
    // The order counts: the base registers the scenes, Start loads the one with the run-long star
    // counter and language manager, and only then can the page open.
    void SetUp() override {
        UnlockTest::SetUp();
        Start();
        OpenPage(C::Hayvanlar);
    }
    std::string PanelPrice() { return Named("fiyatText")->GetComponent<Text>()->text(); }
};

TEST_F(UnlockPanel, ExactlyThePriceUnlocksThePuzzleAndLeavesNoStars) {
    // Stars also saves, so the store holds 8 before the purchase and the 0 read below must have
    // been written by the unlock itself.
    Stars(8);
    Tap("aslan_kilitli_button");
    ASSERT_TRUE(Shown("Kilit_acma_canvas"));
    EXPECT_EQ(PanelPrice(), "8");
    EXPECT_EQ(KilitKanvas::KilitliButonName, "aslan_kilitli_button");
    EXPECT_TRUE(Named("resim")->GetComponent<UIImage>()->sprite);  // the figure the stars buy

    Tap("OpenLock");
    EXPECT_EQ(PlayerStats::YildizCount(), 0);
    EXPECT_EQ(Pref("yildiz_count"), 0);
    EXPECT_EQ(Pref("aslan_kilitli_button"), 1);
    EXPECT_FALSE(Shown("Kilit_acma_canvas"));
    EXPECT_FALSE(Shown("aslan_kilitli_button"));
    EXPECT_TRUE(Named("aslan")->GetComponent<Button>()->enabled());
    EXPECT_TRUE(Shown("kedi_kilitli_button"));  // the other lock stays

    Tap("aslan");  // now the puzzle opens from its button
    e->RunFrames(2);
    EXPECT_EQ(e->activeScene().name, "aslan");
}

TEST_F(UnlockPanel, OneStarShortShowsTheNoticeAndASecondTapHidesItSpendingNothing) {
    Stars(7);
    Tap("aslan_kilitli_button");
    Tap("OpenLock");
    EXPECT_TRUE(Shown("yeteriKadarYok_object"));
    EXPECT_TRUE(Shown("Kilit_acma_canvas"));
    // With the notice already up, the same button only puts it away. It neither buys nor shows the
    // notice afresh.
    Tap("OpenLock");
    EXPECT_FALSE(Shown("yeteriKadarYok_object"));
    EXPECT_TRUE(Shown("Kilit_acma_canvas"));
    EXPECT_EQ(PlayerStats::YildizCount(), 7);
    EXPECT_EQ(Pref("yildiz_count"), 7);
    // Pref falls back to -1 for an absent key, so 0 means the lock's key is stored and still says
    // locked.
    EXPECT_EQ(Pref("aslan_kilitli_button"), 0);
    EXPECT_TRUE(Shown("aslan_kilitli_button"));

    // The notice's own close control, then the panel's.
    Tap("OpenLock");
    Tap("YeteriKadarYokKapat");
    EXPECT_FALSE(Shown("yeteriKadarYok_object"));
    Tap("KilitKapat");
    EXPECT_FALSE(Shown("Kilit_acma_canvas"));
    EXPECT_EQ(Pref("yildiz_count"), 7);
}

TEST_F(UnlockPanel, EachLockOpensThePanelWithItsOwnPriceAndATapWhileOpenClosesIt) {
    Tap("kedi_kilitli_button");
    EXPECT_EQ(PanelPrice(), "5");
    Tap("KilitKapat");
    Tap("aslan_kilitli_button");
    EXPECT_TRUE(Shown("Kilit_acma_canvas"));
    EXPECT_EQ(PanelPrice(), "8");

    // The open operation toggles: a lock reached while the panel shows closes it, and the last
    // click's puzzle is the one the panel is about.
    Object* kedi = Named("kedi_kilitli_button");
    // Click runs the handler directly, with no pointer and no frame between. The panel is open for
    // aslan, so this click closes it yet already moves the name and price to kedi (5); the second
    // click opens it with them.
    kedi->GetComponent<Button>()->Click();
    EXPECT_FALSE(Shown("Kilit_acma_canvas"));
    EXPECT_EQ(KilitKanvas::KilitliButonName, "kedi_kilitli_button");
    EXPECT_EQ(KilitKanvas::KilitAcmaFiyat, 5);
    kedi->GetComponent<Button>()->Click();
    EXPECT_TRUE(Shown("Kilit_acma_canvas"));
    EXPECT_EQ(PanelPrice(), "5");
}

TEST_F(UnlockPanel, LabelsFollowTheLanguageAndArabicShowsTheAuthoredTwins) {
    struct Label {
        const char* plain;
        const char* arabic;
        const char* english;
        const char* arabicText;
    };
    const std::vector<Label> labels = {
        {"open", "open_arapca", "Unlock", "افتح"},
        {"yetersiz", "yetersiz_arapca", "Not enough stars! Finish puzzles and pop balloons to collect more.",
         "ليس لديك نجوم كافية! أكمل الأحجيات وفرقع البالونات لتجمع المزيد."},
        {"puzzleacmakicin", "puzzleacmakicin_arapca", "Stars needed to unlock this puzzle",
         "النجوم اللازمة لفتح هذه الأحجية"},
    };
    // The choice is stored first, then the language file is taken up, and the change is raised
    // last, so that listeners find the new words in place.
    auto switchTo = [](const char* language) {
        Prefs::SetString("dil", language);
        Diller::DilDosyasiAl();
        Diller::instance->OnLanguageCahnged();
    };
    switchTo("English");
    Tap("aslan_kilitli_button");
    // Shown needs the whole parent chain active, so a label inside the closed notice would count
    // as hidden in any language.
    Named("yeteriKadarYok_object")->SetActive(true);  // all six labels in view
    e->RunFrames(1);
    for (const Label& l : labels) {
        SCOPED_TRACE(l.plain);
        EXPECT_TRUE(Shown(l.plain));
        EXPECT_FALSE(Shown(l.arabic));
        EXPECT_EQ(Named(l.plain)->GetComponent<Text>()->text(), l.english);
    }

    switchTo("Arabic");
    for (const Label& l : labels) {
        SCOPED_TRACE(l.arabic);
        EXPECT_FALSE(Shown(l.plain));
        ASSERT_TRUE(Shown(l.arabic));
        auto* rich = Named(l.arabic)->GetComponent<RichText>();
        EXPECT_EQ(rich->text(), l.arabicText);
        EXPECT_TRUE(rich->isRightToLeftText());
        EXPECT_EQ(Named(l.plain)->GetComponent<Text>()->text(), l.english);  // left as it was
    }

    // Leaving Arabic must bring the plain label back into view as well as translate it.
    switchTo("Turkish");
    EXPECT_TRUE(Shown("open"));
    EXPECT_EQ(Named("open")->GetComponent<Text>()->text(), "Aç");
}

TEST_F(UnlockPanel, AMissingDictionaryKeyLeavesOnlyThatLabelAsItWas) {
    Diller::language = Language::English;
    // Replaces the whole dictionary with two entries, leaving the notice's label without a word of
    // its own.
    Diller::ui_dict = {{"ac", "Open it"}, {"puzzleacmakicin", "Costs"}};
    Tap("kedi_kilitli_button");
    Object* notice = Named("yetersiz");
    // A marker text set after the panel opened: if the refresh blanked or rewrote the label, it
    // could not still read "before".
    notice->GetComponent<Text>()->text("before");
    Named("Kilit_acma_canvas")->GetComponent<KilitKanvasUiDil>()->DilChanged();
    EXPECT_EQ(Named("open")->GetComponent<Text>()->text(), "Open it");
    EXPECT_EQ(Named("puzzleacmakicin")->GetComponent<Text>()->text(), "Costs");
    EXPECT_EQ(notice->GetComponent<Text>()->text(), "before");
    EXPECT_FALSE(Named("yetersiz_arapca")->activeSelf());
}

TEST_F(UnlockPanel, APanelOfAPageLeftBehindNoLongerFollowsTheLanguage) {
    Tap("kedi_kilitli_button");  // the panel has started and listens
    // A puzzle scene has no unlock panel, so loading it destroys the one that was listening.
    Load("fil");
    // Raising the change now must reach no label of the page that went.
    Diller::ui_dict["ac"] = "x";
    Diller::instance->OnLanguageCahnged();
    EXPECT_EQ(CountNamed("Kilit_acma_canvas"), 0);
}

}  // namespace

namespace {

TEST_F(UnlockPanel, ThePanelAndTheNoticeAreTheBackKeysTopmostWhileOpenAndNoneAfterAnUnlock) {
    Stars(5);
    Tap("kedi_kilitli_button");
    Object* panel = Named("Kilit_acma_canvas");
    EXPECT_EQ(GeriButton::En_ustteki_obje(), panel);

    // The back key closes the topmost: first the notice, then the panel below it.
    Stars(4);
    Tap("OpenLock");
    Object* notice = Named("yeteriKadarYok_object");
    EXPECT_EQ(GeriButton::En_ustteki_obje(), notice);
    GeriButton::GeriCik();
    EXPECT_FALSE(notice->activeSelf());
    EXPECT_TRUE(panel->activeSelf());
    GeriButton::GeriCik();
    EXPECT_FALSE(panel->activeSelf());

    // After an unlock there is no panel of the page left for the back key to close.
    Stars(5);
    Tap("kedi_kilitli_button");
    Tap("OpenLock");
    EXPECT_EQ(Pref("kedi_kilitli_button"), 1);
    // Hiding the panel is not enough: the back key must also stop seeing it as the topmost object,
    // or the next press would be spent on a hidden panel.
    EXPECT_EQ(GeriButton::En_ustteki_obje(), nullptr);
    EXPECT_FALSE(panel->activeSelf());
}

}  // namespace

TEST_F(UnlockPanel, ShowsTheChildsStarsAgainstThePriceAndTheOpenButtonWorksPlainlyOnlyWhenEnough) {
    struct Case {
        int stars;
        // Stars divided by the price, held between 0 and 1: 2 / 8 gives 0.25, while 40 / 8 would
        // be 5 and stays at 1. The text beside the bar still shows the full 40.
        float fill;  // share of the bar the stars fill
        const char* count;
        bool enough;
    };
    // aslan costs 8; a damaged count below zero shows as none.
    const Case cases[] = {{2, 0.25f, "2 / 8", false}, {7, 0.875f, "7 / 8", false}, {8, 1, "8 / 8", true},
                          {40, 1, "40 / 8", true},  {-3, 0, "0 / 8", false}};
    // Opened once, before the loop, so each case reaches the panel as a change of the count and
    // not through a fresh opening.
    Tap("aslan_kilitli_button");
    ASSERT_TRUE(Shown("Kilit_acma_canvas"));
    auto* gosterge = Named("Kilit_acma_canvas")->GetComponent<KilitGostergesi>();
    ASSERT_NE(gosterge, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stars);
        Stars(c.stars);  // while the panel shows: it follows at once
        e->RunFrames(1);
        Object* dolgu = Named("yildiz_cubugu_dolgu");
        // The bar's length is its right anchor, a share of the parent's width. At zero the object
        // is switched off altogether.
        EXPECT_FLOAT_EQ(dolgu->GetComponent<RectTransform>()->anchorMax().x, c.fill);
        EXPECT_EQ(dolgu->activeSelf(), c.fill > 0);
        EXPECT_EQ(Named("yildiz_cubugu_sayi")->GetComponent<Text>()->text(), c.count);
        EXPECT_EQ(Named("yetersiz_cubuk_sayi")->GetComponent<Text>()->text(), c.count) << "the notice shows it too";
        const Color face = Named("OpenLock")->GetComponent<UIImage>()->color;
        // Being able to pay decides the button's colour, the lock icon and Yeterli alike, and the
        // three must agree. At exactly 8 of 8 they already say yes.
        const Color want = c.enough ? KilitGostergesi::kAcilir : KilitGostergesi::kAcilmaz;
        EXPECT_EQ(face.r, want.r);
        EXPECT_EQ(face.g, want.g);
        EXPECT_EQ(Named("ac_ikon")->GetComponent<UIImage>()->sprite, c.enough ? gosterge->acikKilit : gosterge->kapaliKilit);
        EXPECT_EQ(gosterge->Yeterli(), c.enough);
    }
}

TEST_F(UnlockPanel, TheNoticeCoversThePanelsCloseControlWithItsOwn) {
    // One star against a price of 8, so OpenLock raises the notice over the panel.
    Stars(1);
    Tap("aslan_kilitli_button");
    Tap("OpenLock");
    ASSERT_TRUE(Shown("yeteriKadarYok_object"));
    e->RunFrames(1);
    const Rect panels = Named("KilitKapat")->GetComponent<RectTransform>()->screenRect();
    const Rect notices = Named("YeteriKadarYokKapat")->GetComponent<RectTransform>()->screenRect();
    // Position and size must both match within half a unit, so that a finger aimed at the panel's
    // close control lands on the notice's and closes that first.
    EXPECT_NEAR(panels.x, notices.x, 0.5f);
    EXPECT_NEAR(panels.y, notices.y, 0.5f);
    EXPECT_NEAR(panels.width, notices.width, 0.5f);
    EXPECT_NEAR(panels.height, notices.height, 0.5f);
}
