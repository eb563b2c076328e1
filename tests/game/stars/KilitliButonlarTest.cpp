/*
 * Checks how a category page stores its priced puzzles as locked, and how the stored values then
 * decide which puzzles can be opened. Most tests start the fixture's small game, open a page and
 * compare the stored keys with the lock objects and the enabled state of the puzzle buttons. A
 * stored marker separates a page's first visit from later ones, so state left in the preferences
 * changes what a visit does. The last test builds its scenes by hand to feed incomplete and empty
 * lists.
 */
#include <optional>

#include "engine/platform/Screen.h"
#include "engine/ui/RectTransform.h"
#include "game/stars/KilitliButton.h"
#include "tests/game/stars/UnlockFixture.h"

using namespace engine;
using namespace yapboz;

namespace {

class LockedButtons : public unlocktest::UnlockTest {
protected:
    Button* PuzzleButton(const std::string& scene) { return Named(scene)->GetComponent<Button>(); }
};

TEST_F(LockedButtons, FirstVisitOfTheAnimalsPageStoresEveryLockedPuzzleWithItsPrice) {
    Start();
    OpenPage(C::Hayvanlar);

    EXPECT_EQ(Pref("butonlar_ilk_kayit_hayvanlar"), 1);
    // Pref gives -1 for a missing key, so 0 proves that the locked state was written.
    EXPECT_EQ(Pref("kedi_kilitli_button"), 0);
    EXPECT_EQ(Pref("kedi_kilitli_button_fiyat"), 5);
    EXPECT_EQ(Pref("aslan_kilitli_button"), 0);
    EXPECT_EQ(Pref("aslan_kilitli_button_fiyat"), 8);
    // Free puzzles have no lock and nothing stored; the other categories' puzzles are untouched.
    for (const char* key : {"fil_kilitli_button", "ayi_kilitli_button", "asci_kilitli_button", "muz_kilitli_button",
                            "butonlar_ilk_kayit_meslekler"})
        EXPECT_FALSE(Prefs::HasKey(key)) << key;

    for (const char* locked : {"kedi", "aslan"}) {
        EXPECT_TRUE(Shown(std::string(locked) + "_kilitli_button")) << locked;
        EXPECT_FALSE(PuzzleButton(locked)->enabled()) << locked;
    }
    for (const char* free : {"fil", "ayi"}) {
        // Named also finds hidden objects, so null means that no lock was made at all, not that
        // one is hidden.
        EXPECT_EQ(Named(std::string(free) + "_kilitli_button"), nullptr) << free;
        EXPECT_TRUE(PuzzleButton(free)->enabled()) << free;
    }
    // A locked puzzle's own button does nothing; only its lock reacts.
    Tap("kedi");
    // Load gives a scene change the same two frames, so a click that got through would show by
    // now.
    e->RunFrames(2);
    EXPECT_EQ(e->activeScene().name, "hayvanlaranasayfa");
}

TEST_F(LockedButtons, TheLockIsBigEnoughForASmallFingerAndShowsItsPrice) {
    Start();
    OpenPage(C::Hayvanlar);
    Object* lock = Named("aslan_kilitli_button");
    ASSERT_NE(lock, nullptr);
    // At least 140 pixels on the 1920x1080 reference screen, whatever the window.
    const float perReferencePixel = static_cast<float>(Screen::height()) / 1080.0f;
    // The limit follows the window height: at 720 pixels, 720 / 1080 gives 0.667, so the lock must
    // measure at least 93.3 pixels each way.
    Rect r = lock->GetComponent<RectTransform>()->screenRect();
    EXPECT_GE(r.width, 140 * perReferencePixel);
    EXPECT_GE(r.height, 140 * perReferencePixel);
    EXPECT_EQ(lock->FindDescendant("kilit_fiyat_text")->GetComponent<Text>()->text(), "8");
    EXPECT_EQ(lock->GetComponent<KilitliButton>()->fiyat, 8);
    EXPECT_EQ(lock->GetComponent<KilitliButton>()->buttonName, "aslan_kilitli_button");
}

TEST_F(LockedButtons, RegistrationKeepsAPuzzleUnlockedBeforeItAndHappensOnlyOnce) {
    // Stored before the page first opens, so registration meets an existing 1; writing 0 over it
    // would lock a bought puzzle again.
    Prefs::SetInt("aslan_kilitli_button", 1);  // bought on the end-of-puzzle screen first
    Start();
    OpenPage(C::Hayvanlar);
    EXPECT_EQ(Pref("aslan_kilitli_button"), 1);
    EXPECT_EQ(Pref("aslan_kilitli_button_fiyat"), 8);  // the price is written all the same
    EXPECT_FALSE(Shown("aslan_kilitli_button"));
    EXPECT_TRUE(PuzzleButton("aslan")->enabled());

    // Second visit: nothing is registered again, the stored state alone decides.
    Prefs::SetInt("kedi_kilitli_button_fiyat", 99);
    // A second registration would put back 5 and 0, so the odd price and the deleted key make it
    // visible.
    Prefs::DeleteKey("kedi_kilitli_button");
    Load("anasayfa");
    OpenPage(C::Hayvanlar);
    EXPECT_EQ(Pref("kedi_kilitli_button_fiyat"), 99);
    EXPECT_FALSE(Prefs::HasKey("kedi_kilitli_button"));
    EXPECT_TRUE(Shown("kedi_kilitli_button"));  // missing reads as locked
    EXPECT_FALSE(Shown("aslan_kilitli_button"));
}

TEST_F(LockedButtons, OnlyTheAnimalsAndProfessionsPagesRegisterAndOnlyInTheirOwnCategory) {
    struct Case {
        C page;
        C current;
        std::optional<const char*> marker;  // the key that becomes 1
        const char* lock;                   // a priced puzzle of that page
    };
    // Page and category must agree: the second and third cases open the professions page under no
    // category and under another one. In the fourth they agree, but the fruits page registers
    // nothing.
    for (Case c : {Case{C::Meslekler, C::Meslekler, "butonlar_ilk_kayit_meslekler", "asci_kilitli_button"},
                   Case{C::Meslekler, C::None, std::nullopt, "asci_kilitli_button"},
                   Case{C::Meslekler, C::MeyvelerVeSebzeler, std::nullopt, "asci_kilitli_button"},
                   Case{C::MeyvelerVeSebzeler, C::MeyvelerVeSebzeler, std::nullopt, "muz_kilitli_button"}}) {
        SCOPED_TRACE(PageScene(c.page) + " while " + Name(c.current));
        Prefs::DeleteAll();
        Start();
        // Category and scene are given separately so that they can disagree; OpenPage takes both
        // from one value.
        OpenCategory(c.current);
        Load(PageScene(c.page));
        for (const char* key : {"butonlar_ilk_kayit_hayvanlar", "butonlar_ilk_kayit_meslekler"})
            EXPECT_EQ(Prefs::HasKey(key), c.marker && std::string(*c.marker) == key) << key;
        EXPECT_EQ(Prefs::HasKey(c.lock), c.marker.has_value());
        EXPECT_EQ(Prefs::HasKey(std::string(c.lock) + "_fiyat"), c.marker.has_value());
        // Unregistered, a lock with nothing stored still shows the puzzle locked.
        EXPECT_TRUE(Shown(c.lock));
    }
}

TEST_F(LockedButtons, EntriesWithMissingPartsAreSkippedAndTheRestHandled) {
    YapbozTur::yapbozTuru = C::Hayvanlar;
    KilitliButonlar* registry = nullptr;
    std::vector<Object*> locks;
    e->RegisterScene("sayfa", [&] {
        // Without the component the price is dropped, so the 4 given to the second lock is stored
        // nowhere. Locks are kept in order of creation, which makes locks[0] the complete one.
        auto lockObject = [&](const std::string& name, int price, bool withComponent) {
            Object* o = Object::Create(name);
            if (withComponent) {
                auto* kb = o->AddComponent<KilitliButton>();
                kb->buttonName = name;
                kb->fiyat = price;
            }
            locks.push_back(o);
            return o;
        };
        auto button = [](const std::string& name) { return Object::Create(name)->AddComponent<Button>(); };
        Object* whole = lockObject("a_kilitli_button", 3, true);
        Object* bare = lockObject("b_kilitli_button", 4, false);
        Object* noButton = lockObject("c_kilitli_button", 5, true);
        registry = Object::Create("KilitliButonlar")->AddComponent<KilitliButonlar>();
        // In turn: a button without a lock, a lock object without its KilitliButton, a lock
        // without a button, and a complete entry lacking only its name. The complete one is last,
        // so it is reached only if the others are passed over.
        registry->butonKilitİkilisi = {{"", button("no-lock"), nullptr},
                                       {"b_kilitli_button", button("b"), bare},
                                       {"", nullptr, noButton},
                                       {"", button("a"), whole}};
    });
    e->LoadFirstScene("sayfa");

    EXPECT_EQ(Prefs::Keys(), (std::vector<std::string>{"a_kilitli_button", "a_kilitli_button_fiyat",
                                                       "butonlar_ilk_kayit_hayvanlar"}));
    EXPECT_EQ(registry->butonKilitİkilisi[3].kilitliButtonName, "a_kilitli_button");  // copied from its lock
    EXPECT_TRUE(locks[0]->activeSelf());
    EXPECT_FALSE(registry->butonKilitİkilisi[3].button->enabled());
    // The skipped entries are left as they were.
    EXPECT_TRUE(registry->butonKilitİkilisi[0].button->enabled());
    EXPECT_TRUE(registry->butonKilitİkilisi[1].button->enabled());

    // An empty list still marks the page as registered.
    Prefs::DeleteAll();
    // The first scene's marker was deleted above, so the one found below comes from this empty
    // list.
    e->RegisterScene("bos", [] { Object::Create("KilitliButonlar")->AddComponent<KilitliButonlar>(); });
    e->LoadSceneAsync("bos");
    e->RunFrames(2);
    EXPECT_EQ(Prefs::Keys(), std::vector<std::string>{"butonlar_ilk_kayit_hayvanlar"});
}

}  // namespace
