/*
 * Turns UTF-8 text into a picture. RenderText decodes the text, splits it into paragraphs, lets a
 * Layout wrap them into lines and cut each line into runs of one font and direction, then draws
 * the runs, outline first, into an Image. StyleOf derives the style for this from a label, and
 * MeasureText and MissingGlyphs use the same Layout without drawing. Two tables outlive the calls:
 * the font path per script and the store of open fonts. Layouts hold raw pointers into that store,
 * so it may be closed between calls but not during one.
 */
#include "engine/render/TextRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <tuple>
#include <vector>

#include "engine/core/Log.h"
#include "engine/io/Resources.h"

namespace engine {
namespace {

// ---------------------------------------------------------------- UTF-8

std::u32string Decode(const std::string& s) {
    std::u32string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // The top bits of the first byte give the number of bytes that follow: 110 means one, 1110
        // two, 11110 three. A continuation byte (10...) standing here has lost its lead and gives
        // -1.
        int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        if (extra < 0 || i + static_cast<std::size_t>(extra) >= s.size()) {
            out.push_back(0xFFFD);  // broken byte: shown as the replacement mark
            ++i;
            continue;
        }
        // Masks off the length bits, leaving 5, 4 or 3 bits of the lead byte. For C3 A9, C3 leaves
        // 3, and (3 << 6) | 0x29 is 0xE9, the letter é.
        char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            unsigned char cc = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
            if ((cc >> 6) != 2) { ok = false; break; }
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Steps over the lead byte alone, so the byte that broke the sequence is read afresh: C3
        // 41 gives the replacement mark and then "A".
        if (!ok) { out.push_back(0xFFFD); ++i; continue; }
        out.push_back(cp);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

void Encode(char32_t c, std::string& out) {
    if (c < 0x80) out += static_cast<char>(c);
    else if (c < 0x800) { out += static_cast<char>(0xC0 | (c >> 6)); out += static_cast<char>(0x80 | (c & 0x3F)); }
    else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::string Encode(const std::u32string& s) {
    std::string out;
    for (char32_t c : s) Encode(c, out);
    return out;
}

// Spaces a line may break at; the no-break spaces (French "Langue :") and the word joiner hold
// their neighbours together.
bool IsSpace(char32_t c) { return c == ' ' || c == '\t' || c == 0x3000; }
bool Joins(char32_t c) { return c == 0xA0 || c == 0x202F || c == 0x2007 || c == 0x2060; }

// Punctuation that must not start a line of Chinese.
bool ClosesCjk(char32_t c) {
    static const std::u32string kClosing = U"、。，．！？：；）」』】》〉…～ー%)!?,.:;";
    return kClosing.find(c) != std::u32string::npos;
}

// ---------------------------------------------------------------- fonts

// The font asset that draws each script. Only the game's own fonts count: a system font would
// draw here what a phone, which has none of them, shows as boxes.
std::map<Script, std::string> DefaultSources() {
    return {
        {Script::Latin, "Fonts/LiberationSans SDF"},
        {Script::Arabic, "Fonts/ArapcaFontAsset"},
        {Script::Devanagari, "Fonts/HintceFontAsset"},
        {Script::Han, "Fonts/CinceAsset"},
    };
}

// The live table: SetScriptFont edits it and Reset refills it. ForScript reads it on each call, so
// a change reaches the next Layout made.
std::map<Script, std::string>& Sources() {
    static std::map<Script, std::string> s = DefaultSources();
    return s;
}

// The outline width belongs to the key because SDL_ttf keeps it as a setting of the open font. The
// plain and outlined variants of one face therefore need a TTF_Font each.
struct FontKey {
    std::string file;
    int index, size, outline;
    bool operator<(const FontKey& o) const {
        return std::tie(file, index, size, outline) < std::tie(o.file, o.index, o.size, o.outline);
    }
};

// Owns the open fonts. A null entry in open records a failed attempt, so that key isn't tried
// again until Close empties the store; failed holds the files already warned about.
struct FontStore {
    std::map<FontKey, TTF_Font*> open;
    std::set<std::string> failed;
    ~FontStore() { Close(); }
    void Close() {
        for (auto& [k, f] : open)
            if (f) TTF_CloseFont(f);
        open.clear();
        failed.clear();
    }
};

FontStore& OpenFonts() {
    static FontStore s;
    return s;
}

// Returns a font owned by the store, or null for an empty face, a size of 0 or less, or a font
// that won't open. Callers must not close it.
TTF_Font* OpenFont(const FontFace& face, int size, int outline) {
    if (face.empty() || size <= 0) return nullptr;
    if (!TTF_WasInit() && TTF_Init() != 0) {
        Log::Error(std::string("cannot start the font library: ") + TTF_GetError());
        return nullptr;
    }
    FontKey key{face.file, face.index, size, outline};
    auto& store = OpenFonts();
    if (auto it = store.open.find(key); it != store.open.end()) return it->second;
    TTF_Font* f = TTF_OpenFontIndex(face.file.c_str(), size, face.index);
    if (!f) {
        // Warns once per file, though the failure is stored per size and outline: a bad file asked
        // for in five sizes logs one line.
        if (store.failed.insert(face.file).second) Log::Warning("cannot open font " + face.file + ": " + TTF_GetError());
        store.open[key] = nullptr;
        return nullptr;
    }
    TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    if (outline > 0) TTF_SetFontOutline(f, outline);
    store.open[key] = f;
    return f;
}

// A null font provides nothing, which lets FontFor pass over scripts whose font didn't open.
bool Provides(TTF_Font* f, char32_t c) { return f && TTF_GlyphIsProvided32(f, static_cast<Uint32>(c)) != 0; }

// ---------------------------------------------------------------- layout

enum class Dir { L, R, Neutral };

// Digits count as strongly left-to-right here, so a number inside Arabic becomes a run of its own
// and keeps its digit order. Other characters without a script are neutral and get their direction
// in Runs.
Dir DirOf(char32_t c) {
    // Arabic-Indic digits read left to right inside Arabic, as European ones do.
    if ((c >= 0x0660 && c <= 0x0669) || (c >= 0x06F0 && c <= 0x06F9)) return Dir::L;
    switch (ScriptOf(c)) {
    case Script::Arabic: return Dir::R;
    case Script::Common: return (c >= '0' && c <= '9') ? Dir::L : Dir::Neutral;
    default: return Dir::L;
    }
}

// A stretch of text that SDL_ttf can shape in one call: one font, one direction, one script. The
// width is measured with the plain font, even when an outline is drawn as well.
struct Run {
    std::string utf8;
    FontFace face;
    TTF_Font* font = nullptr;
    Script script = Script::Latin;
    bool rtl = false;
    int width = 0;
};

// Everything one RenderText call needs, resolved once.
struct Layout {
    TextStyle style;
    FontFace primary;
    TTF_Font* primaryFont = nullptr;
    // Failed opens are kept here as null fonts. ScriptFont returns references into this map, which
    // stay valid as entries are added because std::map doesn't move its nodes.
    std::map<Script, std::pair<FontFace, TTF_Font*>> scriptFonts;

    explicit Layout(const TextStyle& s) : style(s) {
        primary = s.font.empty() ? Fonts::ForScript(Script::Latin) : s.font;
        primaryFont = OpenFont(primary, s.pixelSize, 0);
        if (!primaryFont && !s.font.empty()) {  // a broken asset: fall back to the plain font
            primary = Fonts::ForScript(Script::Latin);
            primaryFont = OpenFont(primary, s.pixelSize, 0);
        }
    }

    // The game's font for a script, opened once per layout.
    const std::pair<FontFace, TTF_Font*>& ScriptFont(Script script) {
        if (script == Script::Common) script = Script::Latin;
        auto it = scriptFonts.find(script);
        if (it != scriptFonts.end()) return it->second;
        const FontFace f = Fonts::ForScript(script);
        return scriptFonts[script] = {f, OpenFont(f, style.pixelSize, 0)};
    }

    // The font for a character: the label's, unless it lacks the glyph and fallback is on.
    std::pair<FontFace, TTF_Font*> FontFor(char32_t c, Script script) {
        if (!style.fallback || Provides(primaryFont, c)) return {primary, primaryFont};
        // Punctuation takes the script of the letters before it, but a full-width comma after a
        // Latin name is still only in the Chinese font: then any of the game's fonts will do.
        for (Script s : {script, Script::Latin, Script::Han, Script::Arabic, Script::Devanagari})
            if (const auto& candidate = ScriptFont(s); Provides(candidate.second, c)) return candidate;
        // No font has the glyph, so the primary one draws its own mark for a missing character.
        return {primary, primaryFont};
    }

    // The direction is chosen per paragraph. Without the style's right-to-left flag the first
    // character that isn't neutral decides, and since digits aren't neutral, a paragraph opening
    // with a number reads left to right even if Arabic follows.
    bool ParagraphRtl(const std::u32string& text) const {
        if (style.rightToLeft) {
            // A right-to-left label with nothing right-to-left in it (a star count) reads as written.
            for (char32_t c : text)
                if (DirOf(c) == Dir::R) return true;
            return false;
        }
        for (char32_t c : text) {
            Dir d = DirOf(c);
            if (d != Dir::Neutral) return d == Dir::R;
        }
        return false;
    }

    // Runs of one direction and one font, in logical order.
    std::vector<Run> Runs(const std::u32string& line, bool paragraphRtl) {
        std::size_t n = line.size();
        std::vector<Dir> dirs(n);
        for (std::size_t i = 0; i < n; ++i) dirs[i] = DirOf(line[i]);
        // Neutrals between two strong characters of one direction take it; others the paragraph's.
        Dir para = paragraphRtl ? Dir::R : Dir::L;
        for (std::size_t i = 0; i < n;) {
            if (dirs[i] != Dir::Neutral) { ++i; continue; }
            std::size_t j = i;
            while (j < n && dirs[j] == Dir::Neutral) ++j;
            Dir before = i == 0 ? para : dirs[i - 1];
            Dir after = j == n ? para : dirs[j];
            // In a left-to-right paragraph, a space between two Arabic words has R on both sides
            // and becomes R, while one between a Latin and an Arabic word falls back to the
            // paragraph's L. The line's ends count as the paragraph's direction.
            Dir d = before == after ? before : para;
            for (std::size_t k = i; k < j; ++k) dirs[k] = d;
            i = j;
        }
        std::vector<Script> scripts(n);
        Script last = Script::Common;
        for (std::size_t i = 0; i < n; ++i) {
            Script s = ScriptOf(line[i]);
            // Marks and digits inherit the script of the letters before them, so the comma in "你好,
            // abc" counts as Han and FontFor tries the Chinese font first if the primary one lacks
            // it.
            if (s == Script::Common) s = last;
            else last = s;
            scripts[i] = s;
        }
        // A leading neutral takes the first script after it.
        Script firstStrong = Script::Common;
        for (Script s : scripts)
            if (s != Script::Common) { firstStrong = s; break; }
        for (auto& s : scripts)
            if (s == Script::Common) s = firstStrong;

        std::vector<Run> runs;
        std::u32string current;
        for (std::size_t i = 0; i < n; ++i) {
            char32_t c = line[i];
            std::pair<FontFace, TTF_Font*> font;
            bool neutral = ScriptOf(c) == Script::Common && !(c >= '0' && c <= '9');
            if (neutral && !runs.empty() && !current.empty() && Provides(runs.back().font, c) &&
                (dirs[i] == Dir::R) == runs.back().rtl)
                font = {runs.back().face, runs.back().font};  // spaces and marks stay with their run
            else
                font = FontFor(c, scripts[i]);
            bool rtl = dirs[i] == Dir::R;
            // A change of font or direction ends the run. A change of script alone doesn't, so
            // Latin and Han letters found in the same font share one run.
            bool startNew = runs.empty() || current.empty() || runs.back().font != font.second || runs.back().rtl != rtl;
            if (startNew) {
                // A run's text is gathered in current and encoded only when the next run starts;
                // the last run gets its text after the loop.
                if (!runs.empty() && !current.empty()) runs.back().utf8 = Encode(current);
                current.clear();
                Run r;
                r.face = font.first;
                r.font = font.second;
                r.rtl = rtl;
                r.script = scripts[i] == Script::Common ? Script::Latin : scripts[i];
                runs.push_back(r);
            }
            // The run's script is its first strong one.
            if (ScriptOf(c) != Script::Common && current.empty()) runs.back().script = ScriptOf(c);
            current.push_back(c);
        }
        if (!runs.empty()) runs.back().utf8 = Encode(current);
        for (auto& r : runs) {
            // Script and direction are settings of the shared TTF_Font, and another run may have
            // changed them since. They must be set before each measurement and each drawing, or
            // Arabic would be shaped with the wrong ones.
            Prepare(r.font, r);
            int w = 0, h = 0;
            if (r.font) TTF_SizeUTF8(r.font, r.utf8.c_str(), &w, &h);
            r.width = w;
        }
        return runs;
    }

    static void Prepare(TTF_Font* f, const Run& r) {
        if (!f) return;
        TTF_SetFontScriptName(f, ScriptTag(r.script));
        TTF_SetFontDirection(f, r.rtl ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
    }

    // Lays the whole line out instead of adding up the widths of its pieces, because the font and
    // direction of a mark depend on its neighbours.
    int Width(const std::u32string& line, bool rtl) {
        int w = 0;
        for (const auto& r : Runs(line, rtl)) w += r.width;
        return w;
    }

    // Greedy line filling: break after spaces and around Chinese characters.
    std::vector<std::u32string> Wrap(const std::u32string& paragraph, bool rtl) {
        // A wrap width of 0 or less means no wrapping: the paragraph stays one line, trailing
        // spaces included.
        if (style.wrapWidth <= 0) return {paragraph};
        std::vector<std::u32string> pieces;
        std::u32string piece;
        for (std::size_t i = 0; i < paragraph.size(); ++i) {
            char32_t c = paragraph[i];
            piece.push_back(c);
            char32_t next = i + 1 < paragraph.size() ? paragraph[i + 1] : 0;
            // Breaks only after the last of several spaces, so the spaces stay at the end of their
            // piece, where TrimEnd can drop them. No-break spaces aren't in IsSpace and so give no
            // break.
            bool breakAfter = IsSpace(c) && next && !IsSpace(next);
            // One Han neighbour is enough to allow a break, but not in front of closing
            // punctuation: "你好，世" can split as 你 | 好， | 世.
            if (!breakAfter && next && !ClosesCjk(next) && (ScriptOf(c) == Script::Han || ScriptOf(next) == Script::Han) &&
                !IsSpace(next) && !Joins(c) && !Joins(next))
                breakAfter = true;
            if (breakAfter) { pieces.push_back(piece); piece.clear(); }
        }
        if (!piece.empty()) pieces.push_back(piece);

        std::vector<std::u32string> lines;
        std::u32string line;
        for (const auto& p : pieces) {
            std::u32string candidate = line + p;
            // Trailing spaces don't count towards the width. With a limit of 100, if "one two"
            // measures 90 and "one two three" 140, "one two" is closed and "three" starts the next
            // line. A single piece wider than the limit is not split and sticks out.
            if (!line.empty() && Width(TrimEnd(candidate), rtl) > style.wrapWidth) {
                lines.push_back(TrimEnd(line));
                line = p;
            } else {
                line = candidate;
            }
        }
        // Runs even when there were no pieces, so an empty paragraph still gives one empty line
        // and keeps its height.
        lines.push_back(TrimEnd(line));
        return lines;
    }

    static std::u32string TrimEnd(std::u32string s) {
        while (!s.empty() && IsSpace(s.back())) s.pop_back();
        return s;
    }
};

struct Rgba {
    float r, g, b, a;
};

// Straight-alpha "over" of one coloured coverage value onto a pixel.
void Over(std::uint8_t* px, Rgba c, float coverage) {
    float as = coverage * c.a;
    if (as <= 0) return;
    float ad = px[3] / 255.0f;
    // The coverage check above keeps ao above 0, so the division below is defined. White at
    // coverage 0.5 over opaque black gives as = 0.5, ao = 1 and v = 0.5, stored as 128.
    float ao = as + ad * (1 - as);
    float src[3] = {c.r, c.g, c.b};
    for (int k = 0; k < 3; ++k) {
        float d = px[k] / 255.0f;
        float v = (src[k] * as + d * ad * (1 - as)) / ao;
        px[k] = static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
    }
    px[3] = static_cast<std::uint8_t>(std::clamp(ao, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// Uses only the alpha of the glyph surface, as coverage for colour, and clips whatever falls
// outside dst. The caller keeps ownership of glyphs; only a converted copy is freed here. A null
// surface draws nothing.
void Blit(Image& dst, SDL_Surface* glyphs, int x0, int y0, Rgba colour) {
    if (!glyphs) return;
    SDL_Surface* s = glyphs->format->format == SDL_PIXELFORMAT_ARGB8888
                         ? glyphs
                         : SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!s) return;
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
        int dy = y0 + y;
        if (dy < 0 || dy >= dst.height) continue;
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            int dx = x0 + x;
            if (dx < 0 || dx >= dst.width) continue;
            Uint32 a = row[x] >> 24;
            if (a) Over(dst.at(dx, dy), colour, a / 255.0f);
        }
    }
    SDL_UnlockSurface(s);
    if (s != glyphs) SDL_FreeSurface(s);
}

struct LaidLine {
    std::vector<Run> runs;  // visual order, left to right
    int width = 0;
};

}  // namespace

// ---------------------------------------------------------------- public

Script ScriptOf(char32_t c) {
    if ((c >= 0x0600 && c <= 0x06FF) || (c >= 0x0750 && c <= 0x077F) || (c >= 0x08A0 && c <= 0x08FF) ||
        (c >= 0xFB50 && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF))
        return Script::Arabic;
    if ((c >= 0x0900 && c <= 0x097F) || (c >= 0xA8E0 && c <= 0xA8FF)) {
        if (c == 0x0964 || c == 0x0965) return Script::Common;  // danda, shared by Indic scripts
        return Script::Devanagari;
    }
    // Hiragana and katakana (0x3040 to 0x30FF) count as Han too, so they share its font and its
    // line breaking.
    if ((c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x3040 && c <= 0x30FF) ||
        (c >= 0x20000 && c <= 0x2FFFF) || (c >= 0xF900 && c <= 0xFAFF))
        return Script::Han;
    if ((c >= 0x3000 && c <= 0x303F) || (c >= 0xFF00 && c <= 0xFFEF)) return Script::Common;
    // 0xD7 and 0xF7 are the signs × and ÷, which sit among the accented letters but belong to no
    // script.
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7) ||
        (c >= 0x370 && c <= 0x52F) || (c >= 0x1E00 && c <= 0x1FFF))
        return Script::Latin;  // Latin, Greek and Cyrillic share the plain font
    return Script::Common;
}

// The first character with a script decides, not the most frequent one. Text without letters, such
// as "12:30", gives Common, which ForScript treats as Latin.
Script DominantScript(const std::string& utf8) {
    for (char32_t c : Decode(utf8)) {
        Script s = ScriptOf(c);
        if (s != Script::Common) return s;
    }
    return Script::Common;
}

const char* ScriptTag(Script script) {
    switch (script) {
    case Script::Arabic: return "Arab";
    case Script::Devanagari: return "Deva";
    case Script::Han: return "Hani";
    case Script::Latin:
    case Script::Common: return "Latn";
    }
    return "Latn";
}

// An empty face means that the script has no entry or its file wasn't found; OpenFont turns that
// into a null font.
FontFace Fonts::ForScript(Script script) {
    if (script == Script::Common) script = Script::Latin;
    auto it = Sources().find(script);
    if (it == Sources().end()) return {};
    if (auto file = Resources::Resolve(it->second, {".ttf", ".otf"})) return {file->string(), 0};
    return {};
}

FontFace Fonts::FromAsset(const FontAsset& asset) { return {asset.file, 0}; }

void Fonts::SetScriptFont(Script script, const std::string& resourcePath) { Sources()[script] = resourcePath; }

void Fonts::Reset() { Sources() = DefaultSources(); }

// Must run before TTF_Quit, since open fonts can't be closed after it. Later calls simply open
// their fonts again.
void CloseFonts() { OpenFonts().Close(); }

// Follows the same fallback as drawing, so a character is listed only if the font chosen for it
// lacks the glyph. Each is listed once, in order of first appearance.
std::u32string MissingGlyphs(const std::string& utf8, const TextStyle& style) {
    Layout layout(style);
    std::u32string missing;
    Script last = Script::Latin;
    for (char32_t c : Decode(utf8)) {
        if (c == '\n' || c == '\r') continue;
        const Script s = ScriptOf(c);
        if (s != Script::Common) last = s;
        if (!Provides(layout.FontFor(c, last).second, c) && missing.find(c) == std::u32string::npos) missing.push_back(c);
    }
    return missing;
}

// Measures the text as one line: newlines and wrapWidth don't split it, and the outline isn't
// added.
int MeasureText(const std::string& utf8, const TextStyle& style) {
    Layout layout(style);
    std::u32string text = Decode(utf8);
    return layout.Width(text, layout.ParagraphRtl(text));
}

Image RenderText(const std::string& utf8, const TextStyle& style) {
    if (utf8.empty() || style.pixelSize <= 0) return {};
    Layout layout(style);
    if (!layout.primaryFont) return {};
    std::u32string text = Decode(utf8);

    // Paragraphs, wrapped lines, runs in visual order.
    std::vector<LaidLine> lines;
    std::size_t start = 0;
    // The <= matters: text ending in a newline leaves start equal to size(), and one more pass
    // adds the empty last line.
    while (start <= text.size()) {
        std::size_t end = text.find(U'\n', start);
        if (end == std::u32string::npos) end = text.size();
        std::u32string paragraph = text.substr(start, end - start);
        if (!paragraph.empty() && paragraph.back() == U'\r') paragraph.pop_back();
        bool rtl = layout.ParagraphRtl(paragraph);
        for (const auto& line : layout.Wrap(paragraph, rtl)) {
            LaidLine laid;
            laid.runs = layout.Runs(line, rtl);
            // Drawing goes from left to right, so the first run of a right-to-left line has to
            // come last. The order of letters inside a run is left to SDL_ttf, through the
            // direction set by Prepare.
            if (rtl) std::reverse(laid.runs.begin(), laid.runs.end());
            for (const auto& r : laid.runs) laid.width += r.width;
            lines.push_back(std::move(laid));
        }
        start = end + 1;
    }

    const int pad = std::max(0, style.outline);
    // SDL_ttf reports the descent as a negative number, hence the minus. The largest ascent and
    // descent of any run apply to all lines, so a fallback font with taller letters still fits and
    // the lines stay evenly spaced.
    int ascent = TTF_FontAscent(layout.primaryFont), descent = -TTF_FontDescent(layout.primaryFont);
    for (const auto& l : lines)
        for (const auto& r : l.runs)
            if (r.font) {
                ascent = std::max(ascent, TTF_FontAscent(r.font));
                descent = std::max(descent, -TTF_FontDescent(r.font));
            }
    const int lineHeight = ascent + descent;
    int widest = 0;
    for (const auto& l : lines) widest = std::max(widest, l.width);
    if (widest <= 0) return {};

    Image out = Image::blank(widest + 2 * pad, static_cast<int>(lines.size()) * lineHeight + 2 * pad);
    Rgba fill{style.color.r, style.color.g, style.color.b, style.color.a};
    Rgba edge{style.outlineColor.r, style.outlineColor.g, style.outlineColor.b, style.outlineColor.a};
    // Transparent pixels carry the fill colour, so filtering at the glyph edges stays clean.
    for (std::size_t i = 0; i < out.rgba.size(); i += 4) {
        out.rgba[i] = static_cast<std::uint8_t>(std::clamp(fill.r, 0.0f, 1.0f) * 255);
        out.rgba[i + 1] = static_cast<std::uint8_t>(std::clamp(fill.g, 0.0f, 1.0f) * 255);
        out.rgba[i + 2] = static_cast<std::uint8_t>(std::clamp(fill.b, 0.0f, 1.0f) * 255);
    }
    const SDL_Color white{255, 255, 255, 255};
    // Layer 0 is the outline and layer 1 the fill. The outline of every line is drawn before any
    // fill, so it can't cover a neighbouring letter; without an outline, layer 0 is skipped.
    for (int layer = pad > 0 ? 0 : 1; layer < 2; ++layer) {
        for (std::size_t li = 0; li < lines.size(); ++li) {
            const LaidLine& l = lines[li];
            int x = pad;
            if (style.align == TextAlign::Center) x += (widest - l.width) / 2;
            else if (style.align == TextAlign::Right) x += widest - l.width;
            int baseline = pad + static_cast<int>(li) * lineHeight + ascent;
            for (const auto& r : l.runs) {
                if (r.font && !r.utf8.empty()) {
                    TTF_Font* f = layer == 0 ? OpenFont(r.face, style.pixelSize, pad) : r.font;
                    if (f) {
                        Layout::Prepare(f, r);
                        SDL_Surface* s = TTF_RenderUTF8_Blended(f, r.utf8.c_str(), white);
                        // An outlined glyph grows by the outline on every side.
                        int grow = layer == 0 ? pad : 0;
                        // Runs of different fonts share the baseline. With a line ascent of 30, an
                        // outline of 2 and a run font of ascent 24, the first baseline is at 32,
                        // the fill starts at row 8 and the outline at row 6.
                        int top = baseline - TTF_FontAscent(r.font) - grow;
                        Blit(out, s, x - grow, top, layer == 0 ? edge : fill);
                        SDL_FreeSurface(s);
                    }
                }
                // Advances by the plain font's width in both layers, also for a run that couldn't
                // be drawn, which keeps fill and outline aligned.
                x += r.width;
            }
        }
    }
    return out;
}

// Converts a label's font units to whole pixels: size 36 at 0.5 pixels per unit becomes 18. Size
// and any outline wider than 0 are kept to at least 1 pixel, so a small scale can't round them
// away.
TextStyle StyleOf(const Text& label, float pixelsPerUnit, int wrapWidth) {
    TextStyle s;
    s.pixelSize = std::max(1, static_cast<int>(std::lround(label.fontSize * pixelsPerUnit)));
    s.color = label.color;
    s.align = label.alignment;
    s.wrapWidth = label.wordWrap ? wrapWidth : 0;
    s.outline = label.outlineWidth > 0 ? std::max(1, static_cast<int>(std::lround(label.outlineWidth * pixelsPerUnit))) : 0;
    s.outlineColor = label.outlineColor;
    if (auto* rich = dynamic_cast<const RichText*>(&label)) {
        s.rightToLeft = rich->isRightToLeftText();
        if (auto asset = rich->font(); asset && !asset->file.empty()) s.font = Fonts::FromAsset(*asset);
    }
    if (s.font.empty()) {
        // A plain label draws in the plain font; a rich one without a font in its text's script's.
        Script script = dynamic_cast<const RichText*>(&label) ? DominantScript(label.text()) : Script::Latin;
        s.font = Fonts::ForScript(script);
    }
    return s;
}

Image RenderLabel(const Text& label, float pixelsPerUnit, int wrapWidth) {
    return RenderText(label.text(), StyleOf(label, pixelsPerUnit, wrapWidth));
}

}  // namespace engine
