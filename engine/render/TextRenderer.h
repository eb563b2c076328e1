#pragma once
// Text to pixels with SDL_ttf and HarfBuzz shaping, with no window needed. A line is cut into runs
// of one script and one font: Arabic runs are shaped right to left, Devanagari and Chinese with
// their own scripts, and a character the label's font lacks is drawn from its script's font
// (the game's own fonts only).
// Right-to-left paragraphs place their runs from the right, so digits and Latin words inside
// Arabic keep their own order.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/io/Image.h"
#include "engine/ui/Text.h"

namespace engine {

enum class Script { Common, Latin, Arabic, Devanagari, Han };

// A font file and, for collections (.ttc), the face in it.
struct FontFace {
    std::string file;
    int index = 0;
    bool empty() const { return file.empty(); }
    bool operator==(const FontFace&) const = default;
};

// Which font draws a script: only the game's own font assets under resources, so a desktop
// window shows what a phone shows (a phone has none of this machine's fonts).
class Fonts {
public:
    // The face for a script (Common and Latin: the plain label's font, LiberationSans); empty when
    // the resources lack it.
    static FontFace ForScript(Script script);
    // The face behind a font asset.
    static FontFace FromAsset(const FontAsset& asset);
    // Replaces the font asset (resource path) that draws a script.
    static void SetScriptFont(Script script, const std::string& resourcePath);
    static void Reset();
};

Script ScriptOf(char32_t c);
// The script of the first character that has one (Common when none does).
Script DominantScript(const std::string& utf8);
// HarfBuzz's four-letter name ("Arab", "Deva", "Hani", "Latn").
const char* ScriptTag(Script script);

struct TextStyle {
    FontFace font;                 // empty: the plain label font
    int pixelSize = 32;            // em size in pixels
    Color color{1, 1, 1, 1};
    TextAlign align = TextAlign::Center;
    bool rightToLeft = false;      // RichText's switch; Arabic reads right to left either way, and a
                                   // label with no right-to-left letter in it (a count) reads as written
    int wrapWidth = 0;             // pixels; 0 keeps each paragraph on one line
    int outline = 0;               // pixels around each glyph
    Color outlineColor{0, 0, 0, 1};
    bool fallback = true;          // missing glyphs from the script's font; off shows the font's boxes
    bool operator==(const TextStyle&) const = default;
};

// The whole text as a picture in straight alpha (empty for empty text or when no font opens).
// Lines break at '\n', and at spaces or between Chinese characters when wider than wrapWidth.
Image RenderText(const std::string& utf8, const TextStyle& style);
// The characters of the text (line breaks aside) that no font of the game would draw, in the
// order met: what RenderText would show as boxes.
std::u32string MissingGlyphs(const std::string& utf8, const TextStyle& style);
// Width of one line as RenderText would lay it out, in pixels.
int MeasureText(const std::string& utf8, const TextStyle& style);

// The style a label is drawn with at `pixelsPerUnit` pixels per font-size unit, wrapped at
// wrapWidth pixels (0 for none).
TextStyle StyleOf(const Text& label, float pixelsPerUnit, int wrapWidth);
// A label as a picture, the way the UI draws it.
Image RenderLabel(const Text& label, float pixelsPerUnit = 1.0f, int wrapWidth = 0);

// Closes every open font (tests that change resources call it; the game never needs to).
void CloseFonts();

}  // namespace engine
