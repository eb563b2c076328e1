/*
 * Loads small made-up scenes and checks which font and reading direction the figure label has
 * afterwards. The fixture writes four font files, registers the scenes and starts on anasayfa,
 * whose object brings the FontAyarlayici that the tests reach through FontAyarlayici::instance in
 * later scenes too. A test sets Diller::language, calls Load and then looks the label up again by
 * name. That order matters, because the font follows the language in force at the load, not a
 * later change.
 */
#include "game/language/FontAyarlayici.h"

#include "engine/core/Object.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Text.h"
#include "game/language/Diller.h"
#include "tests/game/language/LanguageFixture.h"

using namespace engine;
using yapboz::Diller;
using yapboz::FontAyarlayici;
using yapboz::Language;

namespace {

RichText* MakeFigureLabel() {
    auto* label = Object::Create(FontAyarlayici::kEtiketAdi)->AddComponent<RichText>();
    // Only the component is switched off. The tests still find the object by name and read the
    // label's font while it is hidden.
    label->enabled(false);  // hidden until the puzzle is finished
    return label;
}

class FontChoice : public languagetest::LanguageTest {
protected:
    void SetUp() override {
        LanguageTest::SetUp();
        // The content is just the word "font", since the tests compare font names, and those equal
        // the file names without ".ttf".
        for (const char* font : {"LiberationSans SDF", "CinceAsset", "HintceFontAsset", "ArapcaFontAsset"})
            Write(std::string("Fonts/") + font + ".ttf", "font");
        engine.RegisterScene("anasayfa", [] {
            Object::Create("font_ayarlayici")->AddComponent<FontAyarlayici>();
            MakeFigureLabel();  // a label of that name on a page is left alone
        });
        engine.RegisterScene("hayvanlaranasayfa", [] { MakeFigureLabel(); });
        engine.RegisterScene("aslan", [] { MakeFigureLabel(); });
        engine.RegisterScene("kedi", [] { MakeFigureLabel(); });
        // The scene does hold a RichText, but under another name, so it shows that the label is
        // chosen by name and not by component type.
        engine.RegisterScene("etiketsiz", [] { Object::Create("baska_etiket")->AddComponent<RichText>(); });
        engine.LoadFirstScene("anasayfa");
    }
    // The load is only requested here. The one frame after it carries out the switch, so callers
    // can check the new label right away.
    void Load(const std::string& scene) {
        SceneManager::LoadSceneAsync(scene);
        engine.Frame(1.0f / 60);
    }
    // Looks the label up on each call, because every load builds a new one. A reference kept
    // across Load would point at the label of the scene left behind.
    static RichText& Label() {
        Object* o = Object::Find(FontAyarlayici::kEtiketAdi);
        if (!o) throw std::runtime_error("no figure label");
        return *o->GetComponent<RichText>();
    }
    static std::string FontOf(const RichText& label) { return label.font() ? label.font()->name : "none"; }
};

}  // namespace

TEST_F(FontChoice, APuzzleLabelGetsTheFontOfItsLanguageAndArabicRunsRightToLeft) {
    struct Row {
        Language language;
        const char* font;
        bool rtl;
    };
    const Row rows[] = {
        {Language::Turkish, "LiberationSans SDF", false}, {Language::English, "LiberationSans SDF", false},
        {Language::Russian, "LiberationSans SDF", false}, {Language::Arabic, "ArapcaFontAsset", true},
        {Language::Hindi, "HintceFontAsset", false},      {Language::Chinese, "CinceAsset", false},
        {Language::Portuguese, "LiberationSans SDF", false}, {Language::Spanish, "LiberationSans SDF", false},
        {Language::German, "LiberationSans SDF", false},  {Language::French, "LiberationSans SDF", false},
    };
    // The same scene is loaded for every row, so state left from the row before would show: Hindi
    // follows Arabic and must be back to left to right.
    for (const Row& r : rows) {
        SCOPED_TRACE(yapboz::Name(r.language));
        Diller::language = r.language;
        Load("aslan");
        EXPECT_EQ(FontOf(Label()), r.font);
        EXPECT_EQ(Label().isRightToLeftText(), r.rtl);
        EXPECT_EQ(FontAyarlayici::instance->tmp.get(), &Label());
    }
}

TEST_F(FontChoice, EachPuzzleGetsTheFontOfTheLanguageOfItsOwnLoad) {
    Diller::language = Language::Hindi;
    Load("aslan");
    EXPECT_EQ(FontOf(Label()), "HintceFontAsset");
    Diller::language = Language::Arabic;
    EXPECT_EQ(FontOf(Label()), "HintceFontAsset") << "a language change does not touch fonts";
    Load("kedi");
    EXPECT_TRUE(Label().isRightToLeftText());
    Diller::language = Language::Turkish;
    Load("aslan");
    EXPECT_EQ(FontOf(Label()), "LiberationSans SDF");
    EXPECT_FALSE(Label().isRightToLeftText()) << "right to left stays with the Arabic scene's label";
}

TEST_F(FontChoice, PagesAndScenesWithoutTheLabelGetNoFont) {
    Diller::language = Language::Arabic;
    EXPECT_EQ(Label().font(), nullptr) << "the start page";
    // A puzzle comes first so that tmp has pointed at a label. Otherwise the check for an empty
    // tmp on the next page would prove nothing.
    Load("aslan");
    Load("hayvanlaranasayfa");
    EXPECT_EQ(Label().font(), nullptr);
    EXPECT_FALSE(Label().isRightToLeftText());
    EXPECT_FALSE(FontAyarlayici::instance->tmp);
    Load("etiketsiz");
    EXPECT_EQ(Object::Find("baska_etiket")->GetComponent<RichText>()->font(), nullptr);
    EXPECT_TRUE(Log::Lines().empty());
}

TEST_F(FontChoice, AMissingFontAssetLeavesTheLabelWithoutFont) {
    std::filesystem::remove(root / "Fonts/CinceAsset.ttf");
    // Without this, a font loaded earlier could still come from the cache although its file is
    // gone.
    Resources::ClearCache();
    Diller::language = Language::Chinese;
    engine.RegisterScene("fontlu", [] {
        // The label starts with a font on purpose. Finding none afterwards shows that the missing
        // asset replaced it, not that the label was skipped.
        MakeFigureLabel()->font(Resources::LoadFont("Fonts/LiberationSans SDF"));
    });
    Load("fontlu");
    EXPECT_EQ(Label().font(), nullptr);
}

TEST_F(FontChoice, OneFontSetterForTheWholeRun) {
    FontAyarlayici* first = FontAyarlayici::instance.get();
    ASSERT_NE(first, nullptr);
    Load("aslan");
    Load("anasayfa");  // brings a second one, which removes itself
    // One more frame, so that the count below is taken after the second setter has gone.
    engine.Frame(1.0f / 60);
    EXPECT_EQ(FontAyarlayici::instance.get(), first);
    int setters = 0;
    for (Object* o : engine.AllObjects()) setters += o->GetComponent<FontAyarlayici>() != nullptr;
    EXPECT_EQ(setters, 1);
}
