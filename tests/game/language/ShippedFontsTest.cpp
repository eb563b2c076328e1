// Every text of every language file drawn with the game's own fonts alone, as a phone draws it:
// the Chinese font is cut down to the characters of the files, so a text the cut does not know
// of (one written in code, say) shows as boxes there while this machine's fonts would hide it.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/io/Resources.h"
#include "engine/io/Xml.h"
#include "engine/render/TextRenderer.h"
#include "game/common/Language.h"
#include "game/language/Diller.h"

using namespace engine;
using namespace yapboz;

namespace {

// The font a language's labels get besides the plain one (FontAyarlayici's table).
const char* OwnFont(Language language) {
    switch (language) {
    case Language::Chinese: return "Fonts/CinceAsset";
    case Language::Hindi: return "Fonts/HintceFontAsset";
    case Language::Arabic: return "Fonts/ArapcaFontAsset";
    default: return "Fonts/LiberationSans SDF";
    }
}

std::string Codepoints(const std::u32string& s) {
    std::string out;
    char buf[16];
    for (char32_t c : s) {
        std::snprintf(buf, sizeof buf, " U+%04X", static_cast<unsigned>(c));
        out += buf;
    }
    return out;
}

class ShippedFonts : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(std::filesystem::path(YAPBOZ_BUILT_RESOURCES) / "Fonts/CinceAsset.ttf"))
            GTEST_SKIP() << "the built fonts are missing";
        saved = Resources::root();
        Resources::SetRoot(YAPBOZ_BUILT_RESOURCES);
    }
    void TearDown() override {
        if (!saved.empty()) Resources::SetRoot(saved);
    }
    std::filesystem::path saved;
};

}  // namespace

TEST_P(ShippedFonts, DrawEveryTextOfTheLanguageFilesWithoutAMissingGlyph) {
    const auto language = static_cast<Language>(GetParam());
    auto own = Resources::LoadFont(OwnFont(language));
    ASSERT_TRUE(own) << OwnFont(language);
    TextStyle plain;  // a plain label: the plain font, the script's font for what it lacks
    TextStyle rich = plain;
    rich.font = Fonts::FromAsset(*own);
    rich.rightToLeft = language == Language::Arabic;

    int texts = 0;
    for (const char* kind : {"_animals", "_professions", "_fruits", "_ui"}) {
        const std::string path = "DilDosyalari/" + LanguageCode(language) + kind;
        const auto bytes = Resources::LoadText(path);
        ASSERT_TRUE(bytes) << path;
        XmlDocument doc;
        std::string error;
        ASSERT_TRUE(doc.Load(*bytes, error)) << path << ": " << error;
        Sozluk dict;
        Diller::XmlToDict(doc, dict);
        for (const auto& [key, text] : dict) {
            for (const TextStyle* style : {&plain, &rich}) {
                EXPECT_EQ(Codepoints(MissingGlyphs(text, *style)), "") << path << " " << key << ": " << text;
                EXPECT_FALSE(RenderText(text, *style).empty()) << path << " " << key;
            }
            ++texts;
        }
    }
    EXPECT_GT(texts, 100);
}

INSTANTIATE_TEST_SUITE_P(EveryLanguage, ShippedFonts, ::testing::Range(0, kLanguageCount),
                         [](const auto& info) { return Name(static_cast<Language>(info.param)); });
