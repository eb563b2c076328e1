#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/io/Resources.h"
#include "engine/render/TextRenderer.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

// Starts at byte 3 and goes in steps of 4, so it reads alpha alone. Half-transparent edge pixels
// at 128 or below are not counted.
int Ink(const Image& img) {
    int n = 0;
    for (std::size_t i = 3; i < img.rgba.size(); i += 4) n += img.rgba[i] > 128;
    return n;
}

// Mean x of the ink in the top `fraction` of the rows that have any.
float TopInkX(const Image& img, float fraction) {
    int top = -1, bottom = -1;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x)
            if (img.at(x, y)[3] > 128) {
                if (top < 0) top = y;
                bottom = y;
            }
    // Rows count downward from the top. With ink from row 10 to row 60, a fraction of 0.2 takes
    // rows 10 to 20.
    int last = top + static_cast<int>((bottom - top) * fraction);
    double sum = 0;
    int n = 0;
    for (int y = top; y <= last; ++y)
        for (int x = 0; x < img.width; ++x)
            if (img.at(x, y)[3] > 128) { sum += x; ++n; }
    return n ? static_cast<float>(sum / n) : -1.0f;
}

// The game's built fonts; the tests skip when the asset pipeline has not made them.
class TextRendering : public ::testing::Test {
protected:
    void SetUp() override {
        // Saved before anything can skip, because TearDown runs after a skipped SetUp too and puts
        // this root back.
        savedRoot = Resources::root();
        Resources::SetRoot(YAPBOZ_BUILT_RESOURCES);
        for (Script s : {Script::Latin, Script::Arabic, Script::Devanagari, Script::Han})
            if (Fonts::ForScript(s).empty()) GTEST_SKIP() << "a script font is missing on this machine";
    }
    void TearDown() override {
        // Drops a font that a test set for a script, so that it does not reach the next test.
        Fonts::Reset();
        Resources::SetRoot(savedRoot);
    }
    std::filesystem::path savedRoot;
    static TextStyle Style(Script script, int px = 48) {
        TextStyle s;
        s.font = Fonts::ForScript(script);
        s.pixelSize = px;
        return s;
    }
};

struct ScriptCase {
    const char* text;
    Script script;
};

class EveryScript : public TextRendering, public ::testing::WithParamInterface<ScriptCase> {};

// The same text is drawn three ways: with its own font, with the Latin font alone, and with the
// Latin font and fallback. The last must match the first in width and ink, and the width of the
// second must differ.
TEST_P(EveryScript, DrawsWithItsOwnFontUnlikeAWrongFontAndFallsBackToIt) {
    const ScriptCase& c = GetParam();
    Image own = RenderText(c.text, Style(c.script));
    ASSERT_FALSE(own.empty());
    EXPECT_GT(Ink(own), 100);

    TextStyle wrong = Style(Script::Latin);
    wrong.fallback = false;  // the plain font alone draws its boxes
    Image boxes = RenderText(c.text, wrong);
    EXPECT_NE(own.width, boxes.width);

    // A plain-font label with this text gets the glyphs from the script's font.
    Image fallback = RenderText(c.text, Style(Script::Latin));
    EXPECT_EQ(fallback.width, own.width);
    EXPECT_EQ(Ink(fallback), Ink(own));
}

INSTANTIATE_TEST_SUITE_P(Labels, EveryScript,
                         ::testing::Values(ScriptCase{"أسد", Script::Arabic}, ScriptCase{"शेर", Script::Devanagari},
                                           ScriptCase{"狮子", Script::Han}),
                         [](const auto& info) { return std::string(ScriptTag(info.param.script)); });

TEST_F(TextRendering, ACharacterTheGamesFontsLackIsMissingEvenWhenThisMachineHasAFontForIt) {
    EXPECT_EQ(MissingGlyphs("拼图 · AD", Style(Script::Latin)), U"");
    // A Chinese font asset cut down to nothing (a Latin font standing in for a subset): the
    // machine's own CJK fonts must not hide the gap, as a phone has none of them.
    auto dir = std::filesystem::temp_directory_path() / "yapboz-font-subset";
    std::filesystem::create_directories(dir / "Fonts");
    std::filesystem::copy_file(Fonts::ForScript(Script::Latin).file, dir / "Fonts" / "Cut.ttf",
                               std::filesystem::copy_options::overwrite_existing);
    Resources::SetRoot(dir);
    Fonts::SetScriptFont(Script::Latin, "Fonts/Cut");
    Fonts::SetScriptFont(Script::Han, "Fonts/Cut");
    EXPECT_EQ(MissingGlyphs("广告 · AD\n玩", Style(Script::Latin)), U"广告玩");
    TextStyle boxes = Style(Script::Latin);
    boxes.fallback = false;
    EXPECT_EQ(RenderText("广告", Style(Script::Latin)).rgba, RenderText("广告", boxes).rgba);
    std::filesystem::remove_all(dir);
}

TEST_F(TextRendering, ANoBreakSpaceHoldsItsNeighboursOnOneLine) {
    TextStyle s = Style(Script::Latin, 40);
    const int oneLine = RenderText("Langue", s).height;
    s.wrapWidth = MeasureText("Langue", s) + 4;  // room for the word, not for the colon after it
    EXPECT_GT(RenderText("Langue :", s).height, oneLine + oneLine / 2) << "a plain space breaks";
    EXPECT_EQ(RenderText("Langue\u00A0:", s).height, oneLine);
}

TEST_F(TextRendering, ArabicRunsRightToLeftSoItsFirstLetterIsOnTheRight) {
    // أسد starts with alif and its hamza, the tallest stroke of the word.
    Image img = RenderText("أسد", Style(Script::Arabic, 96));
    ASSERT_FALSE(img.empty());
    // The top fifth of the rows holds mainly the tallest stroke, so its mean x tells on which side
    // that letter stands.
    EXPECT_GT(TopInkX(img, 0.2f), img.width * 0.6f);
    // The same measure on a Latin word whose first letter alone rises.
    Image latin = RenderText("kon", Style(Script::Latin, 96));
    // The k rises on the left, so the same measure must fall below 40% of the width. This guards
    // against a measure that leans to the right for every word.
    EXPECT_LT(TopInkX(latin, 0.2f), latin.width * 0.4f);
}

TEST_F(TextRendering, LinesWrapAtSpacesAndBetweenChineseCharactersWithinTheWidth) {
    TextStyle s = Style(Script::Latin, 32);
    const std::string words = "Parçaları yerine sürükle, resmi tamamla ve balonları patlat!";
    Image oneLine = RenderText(words, s);
    s.wrapWidth = 260;
    Image wrapped = RenderText(words, s);
    EXPECT_GT(oneLine.width, 260);
    EXPECT_LE(wrapped.width, 260);
    EXPECT_GE(wrapped.height, 3 * oneLine.height - 2);

    TextStyle han = Style(Script::Han, 32);
    han.wrapWidth = 100;
    Image chinese = RenderText("更多拼图更多拼图更多拼图", han);
    EXPECT_LE(chinese.width, 100);
    EXPECT_GE(chinese.height, 3 * RenderText("更多拼图", Style(Script::Han, 32)).height - 2);

    Image twoParagraphs = RenderText("Bir\nİki", Style(Script::Latin, 32));
    EXPECT_GE(twoParagraphs.height, 2 * RenderText("Bir", Style(Script::Latin, 32)).height - 1);
}

TEST_F(TextRendering, TransparentPixelsCarryTheTextColourAndTheOutlineSurroundsTheGlyphs) {
    TextStyle s = Style(Script::Latin, 40);
    s.color = {0.9f, 0.2f, 0.1f, 1};
    Image plain = RenderText("Aferin", s);
    for (std::size_t i = 0; i < plain.rgba.size(); i += 4) {
        if (plain.rgba[i + 3] == 0) {
            // 0.9 of 255 is 229.5, so red is stored as about 230 even where alpha is 0. Scaling
            // mixes neighbouring pixels, and black ones would leave a dark rim.
            ASSERT_NEAR(plain.rgba[i], 230, 1) << "a clear pixel would darken the glyph edge when filtered";
        }
    }

    s.outline = 3;
    s.outlineColor = {0, 0, 1, 1};
    Image outlined = RenderText("Aferin", s);
    // The outline adds 3 pixels on each side, so 6 to the width and 6 to the height.
    EXPECT_EQ(outlined.width, plain.width + 6);
    EXPECT_EQ(outlined.height, plain.height + 6);
    int blue = 0;
    // The text's own red of about 230 fails the last condition, so these pixels belong to the blue
    // outline.
    for (std::size_t i = 0; i < outlined.rgba.size(); i += 4)
        blue += outlined.rgba[i + 3] > 200 && outlined.rgba[i + 2] > 200 && outlined.rgba[i] < 40;
    EXPECT_GT(blue, 200);
    EXPECT_GT(Ink(outlined), Ink(plain));
}

TEST_F(TextRendering, LabelsRenderHeadlessWithTheirFontsAndSize) {
    Engine engine;
    auto* plain = Object::Create("plain")->AddComponent<Text>();
    plain->text("शाबाश");  // plain labels carry Hindi and Chinese too
    plain->fontSize = 40;
    Image hindi = RenderLabel(*plain);
    // The label was given no font, so a width equal to the Devanagari rendering shows that
    // fallback works for labels as well.
    EXPECT_EQ(hindi.width, RenderText("शाबाश", Style(Script::Devanagari, 40)).width);

    auto* rich = Object::Create("rich")->AddComponent<RichText>();
    rich->text("أحسنت");
    rich->fontSize = 40;
    rich->font(std::make_shared<FontAsset>(FontAsset{"ArapcaFontAsset", Fonts::ForScript(Script::Arabic).file}));
    rich->isRightToLeftText(true);
    Image arabic = RenderLabel(*rich, 2.0f);  // twice the pixels per unit: twice the size
    // Font size 40 at two pixels per unit must match a plain rendering at 80 pixels.
    EXPECT_EQ(arabic.width, RenderText("أحسنت", Style(Script::Arabic, 80)).width);

    rich->text("12");  // a number in a right-to-left label still reads 1 then 2
    TextStyle number = Style(Script::Arabic, 40);
    // Whole buffers are compared next, colour included, so the style has to take over the label's
    // colour. The width checks above did not need this.
    number.color = rich->color;
    EXPECT_EQ(RenderLabel(*rich).rgba, RenderText("12", number).rgba);
}

}  // namespace
