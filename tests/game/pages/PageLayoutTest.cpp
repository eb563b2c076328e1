// Every page is whole and usable on landscape screens from 4:3 to 21:9, with targets for small
// fingers: every button a child can reach is at least 140 units on its shorter side (canvas units of
// the 1080-high reference; the screens here are 1080 high, so units are pixels), no two are closer
// than 24, and none reaches past the screen's edge.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "engine/io/Prefs.h"
#include "engine/io/Resources.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UiPicking.h"
#include "game/language/Diller.h"
#include "game/navigation/AlertDialog.h"
#include "game/pages/PageKit.h"
#include "game/catalogue/Catalogue.h"
#include "game/scenes/GameRegistry.h"
#include "tests/game/pages/PageTestKit.h"

using namespace engine;

namespace {

struct Target {
    std::string name;
    Rect rect;
};

// The parameter is the screen's width in pixels; the height stays 1080.
class PageLayout : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        // A skip here still runs TearDown, where resetting the empty engine pointer does no harm.
        if (!std::filesystem::exists(std::filesystem::path(YAPBOZ_BUILT_RESOURCES) / "Pictures/Figures/aslan.png"))
            GTEST_SKIP() << "the built resources are missing";
        Log::Clear();
        Log::MuteStderr(true);
        Prefs::Close();
        // The reset comes before the language is chosen, and both before the first scene loads, so
        // each run starts in Turkish whatever ran earlier.
        Application::Reset();
        Application::systemLanguage("Turkish");
        Input::Reset();
        yapboz::ResetGameState();
        Resources::SetRoot(YAPBOZ_BUILT_RESOURCES);
        Screen::SetSize(GetParam(), 1080);
        e = std::make_unique<Engine>();
        InstallUiPicker(*e);
        yapboz::RegisterGame(*e);
        e->LoadFirstScene(yapboz::kStartScene);
        e->RunFrames(2);
    }
    void TearDown() override {
        // The engine goes first, so no scene is alive while the game's global state is reset.
        e.reset();
        yapboz::ResetGameState();
        Screen::SetSize(1280, 720);
        Log::MuteStderr(false);
    }
    void Tap(const std::string& name) { pagetest::Tap(*e, name); }
    void Open(const std::string& scene) { pagetest::Open(*e, scene); }
    // The buttons a finger can reach now: shown, and the topmost thing at their centre.
    std::vector<Target> Reachable() const {
        // Rectangles are read straight from the layout, so it has to be brought up to date first.
        LayoutCanvases();
        std::vector<Target> out;
        for (Object* o : e->AllObjects()) {
            if (!o->activeInHierarchy() || !o->GetComponent<Button>()) continue;
            auto* rt = o->GetComponent<RectTransform>();
            if (!rt) continue;
            const Rect r = rt->screenRect();
            // Only buttons wholly off to one side are dropped. One that straddles the edge stays
            // in the list, so that CheckView can report it.
            if (r.xMax() < 0 || r.x > Screen::width()) continue;  // on a page of the strip not in view
            // A button under a panel loses the pick to whatever covers it, which keeps it out of
            // the size and spacing checks for the view on top.
            if (PickUi(r.center()) != o) continue;
            out.push_back({o->name(), r});
        }
        return out;
    }
    static float Gap(const Rect& a, const Rect& b) {
        // The distance along each axis is zero where the rectangles overlap on it. Spans 0 to 140
        // and 170 to 310 give dx = 170 - 140 = 30; with a dy of 40 the gap is 50, the straight
        // line between the nearest corners.
        const float dx = std::max(0.0f, std::max(a.x, b.x) - std::min(a.xMax(), b.xMax()));
        const float dy = std::max(0.0f, std::max(a.y, b.y) - std::min(a.yMax(), b.yMax()));
        return std::sqrt(dx * dx + dy * dy);
    }
    void CheckView(const std::string& view, const std::vector<std::string>& mustReach) {
        SCOPED_TRACE(view + " at " + std::to_string(GetParam()) + "x1080");
        const std::vector<Target> targets = Reachable();
        // Without this list a covered or absent button would simply drop out of the targets, and
        // the checks below would pass without it.
        for (const std::string& name : mustReach) {
            bool found = false;
            for (const Target& t : targets) found = found || t.name == name;
            EXPECT_TRUE(found) << name << " cannot be reached";
        }
        const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
        for (std::size_t i = 0; i < targets.size(); ++i) {
            const Target& a = targets[i];
            EXPECT_GE(std::min(a.rect.width, a.rect.height), yapboz::pages::kMinTarget - 0.01f) << a.name;
            EXPECT_TRUE(a.rect.x >= -0.01f && a.rect.y >= -0.01f && a.rect.xMax() <= w + 0.01f && a.rect.yMax() <= h + 0.01f)
                << a.name << " reaches past the screen";
            // Starting at i + 1 compares each pair once and never a button with itself.
            for (std::size_t j = i + 1; j < targets.size(); ++j)
                EXPECT_GE(Gap(a.rect, targets[j].rect), yapboz::pages::kMinGap - 0.01f) << a.name << " and " << targets[j].name;
        }
    }

    std::unique_ptr<Engine> e;
};

}  // namespace

TEST_P(PageLayout, EveryPageIsWholeWithTargetsForSmallFingers) {
    CheckView("home", {"open_animals_homepage", "open_professions_homepage", "open_fruits_homepage", "ayarlar_button"});
    Tap("ayarlar_button");
    CheckView("settings", {"DilDegistirGeri", "DilDegistirIleri", "jenerik_button", "ayarlar_kapat"});
    Tap("jenerik_button");
    CheckView("credits", {"jenerik_ileri", "jenerik_kapat"});
    Tap("jenerik_kapat");
    Tap("ayarlar_kapat");
    CheckView("home again", {"open_animals_homepage", "ayarlar_button"});
    // Both actions are empty, so answering only has to get the question out of the way before the
    // next page opens.
    yapboz::AlertDialog::ShowAlertDialog("?", "Hayır", "Evet", [] {}, [] {});
    e->Frame(1.0f / 60);
    CheckView("exit question", {"possitive_button", "negative_button"});
    Tap("possitive_button");

    Open("hayvanlaranasayfa");
    CheckView("animals page", {"AnasayfaBack", "kedi", "kopek", "balik", "SwipeIleri"});
    int animals = 0, shown = 0;
    // The comparison adds 1 for each animal. The catalogue here is the game's own, so the expected
    // number follows it: 4 animals would give 4, 14 would give 6.
    for (const auto& p : yapboz::PuzzleCatalogue()) animals += p.category == yapboz::YapbozTurleri::Hayvanlar;
    // Buttons carry their puzzle's scene name, so looking the name up separates puzzles from
    // arrows and the back key.
    for (const Target& t : Reachable()) shown += yapboz::FindPuzzle(t.name) != nullptr;
    EXPECT_EQ(shown, std::min(animals, 6)) << "a page's worth of puzzles can be reached";
    for (const Target& t : Reachable()) {
        if (!yapboz::FindPuzzle(t.name)) continue;
        auto* picture = e->Find(t.name)->FindDescendant("resim")->GetComponent<UIImage>();
        ASSERT_TRUE(picture && picture->sprite) << t.name;
        const std::string& figure = yapboz::FindPuzzle(t.name)->picture;  // "Pictures/Figures/<key>"
        // The key is what follows the last slash: "Pictures/Figures/aslan" gives "aslan", and so
        // "Pictures/Thumbs/aslan".
        EXPECT_EQ(picture->sprite->path, "Pictures/Thumbs/" + figure.substr(figure.rfind('/') + 1)) << "buttons show the small copy";
        EXPECT_LE(picture->sprite->image->width, 384);
    }
    Open("aslan");
    CheckView("puzzle", {"AnaSayfaButton"});
}

// The parent gate opened from the settings panel hides that panel whole: nothing of it, its close
// key above all (which does nothing while the gate is up), shows beside the gate's card.
TEST_P(PageLayout, TheParentGateHidesTheSettingsPanelBelowIt) {
    Tap("ayarlar_button");
    Tap("fotograflar_button");
    Object* gate = e->Find("ebeveyn_kapisi");
    ASSERT_TRUE(gate);
    LayoutCanvases();
    // The card's rectangle is the limit: a settings image still active must lie wholly behind it,
    // and inactive ones are passed over below.
    const Rect card = yapboz::pages::CardOf(gate)->GetComponent<RectTransform>()->screenRect();
    for (Object* o : e->AllObjects()) {
        if (!o->activeInHierarchy() || !o->GetComponent<UIImage>() || !o->parent()) continue;
        bool onSettings = false;
        // Climbs from the image through its parents until it meets the settings panel or runs out,
        // so images at any depth are covered.
        for (Object* p = o; p && !onSettings; p = p->parent()) onSettings = p->name() == "ayarlar";
        if (!onSettings || o->name() == "ayarlar") continue;  // (the dimmed cover is the screen's)
        const Rect r = o->GetComponent<RectTransform>()->screenRect();
        EXPECT_TRUE(r.x >= card.x - 0.5f && r.y >= card.y - 0.5f && r.xMax() <= card.xMax() + 0.5f && r.yMax() <= card.yMax() + 0.5f)
            << o->name() << " shows beside the gate";
    }
}

// At a height of 1080 these widths are exactly 4:3, 16:9 and 21:9.
INSTANTIATE_TEST_SUITE_P(Screens, PageLayout, testing::Values(1440, 1920, 2520),
                         [](const testing::TestParamInfo<int>& info) {
                             // Test names allow no colon, hence the x. Any width other than the
                             // first two gets the last name, and names must be unique, so a
                             // further width needs a case of its own.
                             return info.param == 1440 ? std::string("Wide4x3") : info.param == 1920 ? std::string("Wide16x9") : std::string("Wide21x9");
                         });
