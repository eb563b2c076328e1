// Every label's text stays inside its box in every language: the home page's cards and title, the
// settings and credits panels (every credits page), the exit question and the category pages'
// titles, each drawn as the screen draws it (the label's font, size and wrapping, on a 4:3, a 16:9
// and a 20:9 screen) and its ink compared with the box. A text that wraps where it should not (the Arabic
// fruits card once did) stands taller than its box.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <tuple>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "engine/io/Prefs.h"
#include "engine/io/Resources.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "engine/render/TextRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiPicking.h"
#include "game/common/Language.h"
#include "game/language/Diller.h"
#include "game/navigation/AlertDialog.h"
#include "game/navigation/JenerikSayfalari.h"
#include "game/navigation/SceneLoadScreen.h"
#include "game/scenes/GameRegistry.h"
#include "tests/game/pages/PageTestKit.h"

using namespace engine;

namespace {

constexpr float kSlack = 2;  // pixels of antialiasing

// The rows and columns of an image that hold ink, top row first; empty when none does.
struct Ink {
    int left = 0, right = -1, top = 0, bottom = -1;
    bool empty() const { return right < left; }
};

Ink InkOf(const Image& img) {
    Ink ink{img.width, -1, img.height, -1};
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x)
            if (img.at(x, y)[3] > 96) {
                ink.left = std::min(ink.left, x);
                ink.right = std::max(ink.right, x);
                ink.top = std::min(ink.top, y);
                ink.bottom = std::max(ink.bottom, y);
            }
    return ink;
}

struct ScreenSize {
    int width, height;
};
using LabelsFitParam = std::tuple<int, ScreenSize>;

class LabelsFit : public ::testing::TestWithParam<LabelsFitParam> {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(std::filesystem::path(YAPBOZ_BUILT_RESOURCES) / "Fonts/CinceAsset.ttf"))
            GTEST_SKIP() << "the built resources are missing";
        Log::Clear();
        Log::MuteStderr(true);
        Prefs::Close();
        Application::Reset();
        Application::systemLanguage(yapboz::Name(language()));
        Input::Reset();
        yapboz::ResetGameState();
        Resources::SetRoot(YAPBOZ_BUILT_RESOURCES);
        Screen::SetSize(std::get<1>(GetParam()).width, std::get<1>(GetParam()).height);
        e = std::make_unique<Engine>();
        InstallUiPicker(*e);
        yapboz::RegisterGame(*e);
        e->LoadFirstScene(yapboz::kStartScene);
        e->RunFrames(2);
        ASSERT_EQ(yapboz::Diller::language, language());
    }
    void TearDown() override {
        e.reset();
        yapboz::ResetGameState();
        Screen::SetSize(1280, 720);
        Log::MuteStderr(false);
    }
    yapboz::Language language() const { return static_cast<yapboz::Language>(std::get<0>(GetParam())); }
    void Tap(const std::string& name) { pagetest::Tap(*e, name); }
    void Open(const std::string& scene) { pagetest::Open(*e, scene); }
    // Every label shown now, drawn as the screen draws it, inside its box.
    void CheckView(const std::string& view) {
        SCOPED_TRACE(view);
        LayoutCanvases();
        for (Object* o : e->AllObjects()) {
            if (!o->activeInHierarchy()) continue;
            auto* text = o->GetComponent<Text>();
            auto* rt = o->GetComponent<RectTransform>();
            if (!text || !text->enabled() || text->text().empty() || !rt || !rt->canvas()) continue;
            if (!checked.insert({text, text->text()}).second) continue;  // the same label behind a panel
            const Rect box = rt->screenRect();
            if (box.xMax() < 0 || box.x > Screen::width()) continue;  // on a page of the strip not in view
            const float ppu = rt->canvas()->scaleFactor();
            const Image img = RenderLabel(*text, ppu, static_cast<int>(std::floor(rt->rect().width * ppu)));
            const Ink ink = InkOf(img);
            if (ink.empty()) continue;
            // Where the picture lands in the box, as the UI places it (y grows upwards).
            float x0 = box.x, y0 = box.y;
            if (text->alignment == TextAlign::Center) x0 += (box.width - img.width) * 0.5f;
            else if (text->alignment == TextAlign::Right) x0 = box.xMax() - img.width;
            if (text->verticalAlignment == VerticalAlign::Middle) y0 += (box.height - img.height) * 0.5f;
            else if (text->verticalAlignment == VerticalAlign::Top) y0 = box.yMax() - img.height;
            const float left = x0 + ink.left, right = x0 + ink.right + 1;
            const float top = y0 + img.height - ink.top, bottom = y0 + img.height - ink.bottom - 1;
            EXPECT_TRUE(left >= box.x - kSlack && right <= box.xMax() + kSlack && bottom >= box.y - kSlack &&
                        top <= box.yMax() + kSlack)
                << o->name() << " \"" << text->text() << "\": ink " << left << ".." << right << " x " << bottom << ".."
                << top << " outside its box " << box.x << ".." << box.xMax() << " x " << box.y << ".." << box.yMax();
        }
    }

    std::unique_ptr<Engine> e;
    std::set<std::pair<const Text*, std::string>> checked;
};

}  // namespace

TEST_P(LabelsFit, EveryLabelsTextStaysInsideItsBox) {
    CheckView("home");
    Tap("ayarlar_button");
    CheckView("settings");
    Tap("jenerik_button");
    auto* pager = e->Find("jenerik")->GetComponent<yapboz::JenerikSayfalari>();
    ASSERT_TRUE(pager);
    for (std::size_t page = 0; page < pager->sayfalar.size(); ++page) {
        CheckView("credits page " + std::to_string(page + 1));
        pager->Ileri();
    }
    Tap("jenerik_kapat");
    Tap("ayarlar_kapat");
    const auto& ui = yapboz::Diller::ui_dict;
    yapboz::AlertDialog::ShowAlertDialog(ui.at("oyundancikmak"), ui.at("hayir"), ui.at("evet"), [] {}, [] {});
    e->Frame(1.0f / 60);
    CheckView("exit question");
    Tap("negative_button");
    for (const char* page : {"hayvanlaranasayfa", "meslekleranasayfa", "meyvelervesebzeler"}) {
        Open(page);
        CheckView(page);
    }
    Object* loading = yapboz::SceneLoadScreen::thisObejct.get();
    ASSERT_TRUE(loading);
    loading->SetActive(true);
    CheckView("loading screen");
    EXPECT_GT(checked.size(), 20u);
}

INSTANTIATE_TEST_SUITE_P(EveryLanguage, LabelsFit,
                         ::testing::Combine(::testing::Range(0, yapboz::kLanguageCount),
                                            ::testing::Values(ScreenSize{1024, 768}, ScreenSize{1280, 720}, ScreenSize{2400, 1080})),
                         [](const auto& info) {
                             const ScreenSize s = std::get<1>(info.param);
                             return yapboz::Name(static_cast<yapboz::Language>(std::get<0>(info.param))) + "_" +
                                    std::to_string(s.width) + "x" + std::to_string(s.height);
                         });
