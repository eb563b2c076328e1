// The 40 language files are read by the language manager at run time, where a
// broken file only shows up as a log line and missing texts. These tests read
// them through the manager's own reader and fail on anything that would go wrong there.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <iterator>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/io/Resources.h"
#include "engine/io/Xml.h"
#include "game/language/Diller.h"

namespace {

// Turkish first: the files of the others hold its keys.
const std::vector<std::string> kCodes = {"tr", "en", "ru", "sa", "in", "cn", "pt", "es", "de", "fr"};
// Each kind is appended to a code to form a file name: "tr" and "_ui" give tr_ui.xml. Ten codes
// times four kinds make the 40 files.
const std::vector<std::string> kKinds = {"_animals", "_professions", "_fruits", "_ui"};

// Figure keys are also voice clip names (Sesler/<Language>/<Category>/<key>), so
// they must match the voice catalogue letter for letter.
const std::vector<std::string> kAnimalKeys = {
    "agackakan",  "ahtapot",     "akbaba",  "ari",       "aslan",   "at",       "ayi",          "balik",
    "balina",     "balonbaligi", "baykus",  "ceylan",    "civciv",  "denizati", "denizyildizi", "deve",
    "devekusu",   "domuz",       "esek",    "fare",      "fil",     "flamingo", "inek",         "kanguru",
    "kaplumbaga", "karga",       "karinca", "keci",      "kedi",    "kelebek",  "koala",        "kopek",
    "koyun",      "kurbaga",     "maymun",  "ordek",     "orumcek", "panda",    "papagan",      "pelikan",
    "penguen",    "tavsan",      "tavuk",   "tavuskusu", "timsah",  "tirtil",   "ugurbocegi",   "yengec",
    "yilan",      "zebra",       "zurafa"};

const std::vector<std::string> kProfessionKeys = {
    "ogretmen",  "akrobat", "asci",    "asker",    "astronot", "bebekbakicisi", "berber",
    "ciftci",    "dalgic",  "doktor",  "evhanimi", "firinci",  "hemsire",       "madenci",
    "itfaiyeci", "polis",   "postaci", "ressam",   "sarkici",  "terzi",         "veteriner"};

const std::vector<std::string> kFruitKeys = {
    "elma",    "muz",       "cilek", "karpuz",       "uzum",     "armut",   "portakal", "limon",    "kiraz",
    "seftali", "ananas",    "kivi",  "yabanmersini", "havuc",    "domates", "misir",    "patlican", "patates",
    "brokoli", "salatalik", "biber", "sogan",        "sarimsak", "mantar",  "avokado"};

// Every key the interface labels, the unlock panel, the exit dialog and the
// loading screen look up.
const std::vector<std::string> kUiKeys = {"ayardillabel",    "ayarseslabel",  "ikinokta", "jenerik", "ac",
                                          "yeterliyildizyok", "puzzleacmakicin", "oyundancikmak", "evet", "hayir",
                                          "yukleniyor",
                                          // the credits panel's first page
                                          "jenerikresimler", "jenerikyazitipleri", "jeneriksesler", "jenerikseslendirme",
                                          "jeneriklisanslar",
                                          // the house advertisement
                                          "reklametiketi", "reklambasligi",
                                          // the category names on the home page's cards and the pages' titles
                                          "hayvanlaranasayfa", "meslekleranasayfa", "meyvelervesebzeler",
                                          // the notice that a full device keeps progress from being saved
                                          "kayityapilamiyor"};

// Texts that name works and makers as they are called (Fluent Emoji, Microsoft, the "AD" every
// parent knows), so Latin letters may stand in any language's text.
const std::set<std::string> kNamesWorks = {"reklametiketi", "jenerikresimler", "jenerikyazitipleri", "jeneriksesler",
                                           "jenerikseslendirme"};
// The colon after the settings labels, punctuation alone.
const std::set<std::string> kPunctuationOnly = {"ikinokta"};

const std::vector<std::string>& KeysTheGameLooksUp(const std::string& kind) {
    if (kind == "_animals") return kAnimalKeys;
    if (kind == "_professions") return kProfessionKeys;
    if (kind == "_fruits") return kFruitKeys;
    // With the family photos' own: their card and page, the parent gate's number words, and why a
    // photo was refused.
    static const std::vector<std::string> withPhotos = [] {
        std::vector<std::string> keys = kUiKeys;
        keys.insert(keys.end(), {"fotograflarimiz", "sayi1", "sayi2", "sayi3", "sayi4", "sayi5", "sayi6", "sayi7", "sayi8",
                                 "sayi9", "foto_okunamadi", "foto_cok_buyuk", "foto_yer_yok", "foto_sinir", "foto_birak"});
        return keys;
    }();
    return withPhotos;
}

// Gives the full path with its extension, for opening the file directly. Resources::LoadText takes
// the same name relative to its root and without ".xml".
std::string PathOf(const std::string& code, const std::string& kind) {
    return std::string(YAPBOZ_SOURCE_RESOURCES) + "/DilDosyalari/" + code + kind + ".xml";
}

// Decodes strict UTF-8 (no overlong forms, no surrogates); false on any bad byte.
bool DecodeUtf8(const std::string& bytes, std::vector<char32_t>& out) {
    // On failure the output keeps the code points read before the bad byte, so callers may use it
    // only when the result is true.
    out.clear();
    std::size_t i = 0;
    while (i < bytes.size()) {
        // A plain char may be signed, and then bytes from 0x80 up would be negative and miss all
        // the range checks below.
        const auto lead = static_cast<unsigned char>(bytes[i]);
        // The lead byte sets how many bytes follow, which of its own bits count, and the smallest
        // code point that needs that length. For the bytes C5 9F, extra is 1, cp starts as 5, and
        // the loop makes it (5 << 6) | 0x1F = 0x15F, which is above the minimum 0x80.
        std::size_t extra = 0;
        char32_t cp = lead;
        char32_t min = 0;
        if (lead >= 0xF0 && lead < 0xF8) {
            extra = 3;
            cp = lead & 0x07;
            min = 0x10000;
        } else if (lead >= 0xE0 && lead < 0xF0) {
            extra = 2;
            cp = lead & 0x0F;
            min = 0x800;
        } else if (lead >= 0xC0 && lead < 0xE0) {
            extra = 1;
            cp = lead & 0x1F;
            min = 0x80;
        } else if (lead >= 0x80) {
            // Reached by a continuation byte with no lead before it (0x80 to 0xBF) and by 0xF8 and
            // above, which start no UTF-8 sequence.
            return false;
        }
        // The last byte of the sequence sits at i + extra and must lie inside the string. A
        // two-byte lead as the final byte gives i + 1 == size and is refused before the loop reads
        // past the end.
        if (i + extra >= bytes.size() && extra > 0) return false;
        for (std::size_t k = 1; k <= extra; ++k) {
            const auto cont = static_cast<unsigned char>(bytes[i + k]);
            if ((cont & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (cont & 0x3F);
        }
        // The minimum catches overlong forms: C0 AF decodes to 0x2F, which is below 0x80. The
        // upper limit is needed because four bytes can express more than Unicode has: F4 90 80 80
        // gives 0x110000.
        if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        out.push_back(cp);
        i += extra + 1;
    }
    return true;
}

// These four are the white space of XML. std::isspace would also accept vertical tab and form
// feed, and depends on the locale.
bool IsXmlSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Holds copies of the strings, so entries stay valid after the document and dictionary in
// ReadEntries are gone.
struct Entry {
    std::string key;
    std::string value;
};

// Reads one file through the language manager's own reader (the resource, the document, the
// dictionary) and fails on anything that would go wrong there: a file it cannot parse or build
// a dictionary from, and what it would quietly misread (a stray node read as an entry, a second
// group never read, a text drawn with its indentation).
testing::AssertionResult ReadEntries(const std::string& code, const std::string& kind, std::vector<Entry>& entries) {
    // Emptied first so that nothing from an earlier call remains. A failure in the last loop can
    // still leave the entries copied before it, so the list counts only after success.
    entries.clear();
    const std::string path = PathOf(code, kind);
    // Read in binary, so the UTF-8 check sees the bytes as they are on disk, before the resource
    // loader handles them.
    std::ifstream in(path, std::ios::binary);
    if (!in) return testing::AssertionFailure() << path << " is missing";
    // The extra parentheses around the first iterator are needed. Without them the line would
    // declare a function instead of a string.
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<char32_t> decoded;
    if (!DecodeUtf8(bytes, decoded)) return testing::AssertionFailure() << path << " is not valid UTF-8";

    // The resource root is shared by the whole test program. It is put back right after the load
    // and before the result is checked, so no early return leaves it pointing at the source
    // folder.
    const std::filesystem::path oldRoot = engine::Resources::root();
    engine::Resources::SetRoot(YAPBOZ_SOURCE_RESOURCES);
    const std::optional<std::string> text = engine::Resources::LoadText("DilDosyalari/" + code + kind);
    engine::Resources::SetRoot(oldRoot);
    if (!text) return testing::AssertionFailure() << path << " is not the resource DilDosyalari/" << code << kind;

    engine::XmlDocument doc;
    std::string error;
    if (!doc.Load(*text, error)) return testing::AssertionFailure() << path << " is not well formed: " << error;
    yapboz::Sozluk dict;
    // An exception from XmlToDict becomes an ordinary failure that names the file. Left alone, it
    // would end the test without saying which file was at fault.
    try {
        yapboz::Diller::XmlToDict(doc, dict);
    } catch (const std::exception& e) {
        return testing::AssertionFailure() << path << ": " << e.what();
    }

    // The dictionary has been built by now, so the checks from here on concern shapes that
    // XmlToDict accepted without complaint.
    const engine::XmlNode root = doc.root();
    const engine::XmlNode group = root.firstChild();
    if (group.kind() != engine::XmlNodeKind::Element) {
        return testing::AssertionFailure() << path << ": the first thing inside the root must be the group element";
    }
    // Together with the check above, a count of one means that the group element is the root's
    // only child.
    if (root.children().size() != 1) {
        return testing::AssertionFailure() << path << ": the root holds more than the group; the game never reads the rest";
    }
    for (const engine::XmlNode& node : group.children()) {
        if (node.kind() != engine::XmlNodeKind::Element) {
            return testing::AssertionFailure()
                   << path << ": the group holds a non-element node, read as the entry " << node.name();
        }
    }

    for (const auto& [key, value] : dict) {
        // std::all_of is true for an empty range, so an empty value counts as blank too. This test
        // must come first, because front() and back() below are undefined on an empty string.
        const bool blank = std::all_of(value.begin(), value.end(), IsXmlSpace);
        if (blank) return testing::AssertionFailure() << path << ": " << key << " has no text";
        // Texts are shown exactly as written, so stray indentation would be drawn.
        if (IsXmlSpace(value.front()) || IsXmlSpace(value.back())) {
            return testing::AssertionFailure() << path << ": " << key << " starts or ends with white space: '" << value << "'";
        }
        entries.push_back({key, value});
    }
    // The loop above does not run for an empty dictionary, so without this check a group with
    // nothing in it would pass.
    if (entries.empty()) return testing::AssertionFailure() << path << " has no entries";
    return testing::AssertionSuccess();
}

// The set drops the file's order and keeps the keys sorted, which std::set_difference in
// Difference requires.
std::set<std::string> KeysOf(const std::vector<Entry>& entries) {
    std::set<std::string> keys;
    for (const Entry& e : entries) keys.insert(e.key);
    return keys;
}

// Lists what is in a but not in b, with a space before each key, and is empty if nothing is. With
// a = {at, fil} and b = {fil} it gives " at". Callers run it both ways round to get the missing
// and the unexpected keys.
std::string Difference(const std::set<std::string>& a, const std::set<std::string>& b) {
    std::vector<std::string> only;
    std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(only));
    std::ostringstream out;
    for (const std::string& k : only) out << ' ' << k;
    return out.str();
}

// Both ends belong to the range.
struct CodeRange {
    char32_t first;
    char32_t last;
};

// Letters each language may be written in. Everything else that is allowed is
// punctuation, digits and spaces, shared by all.
const std::vector<CodeRange>& ScriptOf(const std::string& code) {
    // The gaps at 0x00D7 and 0x00F7 leave out the multiplication and division signs, which sit
    // among the accented letters. The range up to 0x017F takes in Turkish letters such as U+011F,
    // U+0131 and U+015F.
    static const std::vector<CodeRange> latin = {
        {U'A', U'Z'}, {U'a', U'z'}, {0x00C0, 0x00D6}, {0x00D8, 0x00F6}, {0x00F8, 0x017F}};
    static const std::vector<CodeRange> cyrillic = {{0x0400, 0x04FF}};
    // Arabic letters and punctuation without the vowel marks and the stretching
    // tatweel: the labels show unvowelled text.
    static const std::vector<CodeRange> arabic = {
        {0x0600, 0x063F}, {0x0641, 0x064A}, {0x0660, 0x066F}, {0x0671, 0x06FF}};
    static const std::vector<CodeRange> devanagari = {{0x0900, 0x097F}};
    // Besides the ideographs, this admits CJK punctuation and the full-width forms, which
    // IsSharedPunctuation does not cover.
    static const std::vector<CodeRange> han = {{0x4E00, 0x9FFF}, {0x3000, 0x303F}, {0xFF00, 0xFFEF}};
    // Codes not named here are checked as Latin, so adding a language in another script needs a
    // range list and a branch.
    if (code == "ru") return cyrillic;
    if (code == "sa") return arabic;
    if (code == "in") return devanagari;
    if (code == "cn") return han;
    return latin;
}

bool InRanges(char32_t cp, const std::vector<CodeRange>& ranges) {
    return std::any_of(ranges.begin(), ranges.end(),
                       [cp](const CodeRange& r) { return cp >= r.first && cp <= r.last; });
}

bool IsSharedPunctuation(char32_t cp) {
    const bool asciiNonLetter = cp < 0x80 && !((cp >= U'A' && cp <= U'Z') || (cp >= U'a' && cp <= U'z'));
    return asciiNonLetter || cp == 0x00A0 || cp == 0x00A1 || cp == 0x00A9 || cp == 0x00B7 || cp == 0x00BF ||
           (cp >= 0x2000 && cp <= 0x206F);
}

using FileParam = std::tuple<std::string, std::string>;

// The parameter is a pair of code and kind, in the order in which testing::Combine is given the
// two lists below.
class EveryLanguageFile : public testing::TestWithParam<FileParam> {
protected:
    const std::string& Code() const { return std::get<0>(GetParam()); }
    const std::string& Kind() const { return std::get<1>(GetParam()); }
};

TEST_P(EveryLanguageFile, IsOneGroupOfUniqueEntriesWithText) {
    std::vector<Entry> entries;
    // All the checking is done inside ReadEntries. Its AssertionResult carries the reason, which
    // EXPECT_TRUE prints.
    EXPECT_TRUE(ReadEntries(Code(), Kind(), entries));
}

// The Turkish files are the reference the others are held to.
class EveryTranslation : public EveryLanguageFile {};

TEST_P(EveryTranslation, HoldsTheKeysOfTheTurkishFile) {
    std::vector<Entry> turkish;
    std::vector<Entry> entries;
    // Both reads must succeed before the keys are compared. Otherwise a broken file would be
    // reported as a long list of missing keys.
    ASSERT_TRUE(ReadEntries("tr", Kind(), turkish));
    ASSERT_TRUE(ReadEntries(Code(), Kind(), entries));
    const std::set<std::string> expected = KeysOf(turkish);
    const std::set<std::string> actual = KeysOf(entries);
    EXPECT_EQ(actual, expected) << "missing:" << Difference(expected, actual)
                                << "\nunexpected:" << Difference(actual, expected);
}

TEST_P(EveryLanguageFile, WritesEveryTextInTheLanguagesOwnScript) {
    std::vector<Entry> entries;
    ASSERT_TRUE(ReadEntries(Code(), Kind(), entries));
    const std::vector<CodeRange>& own = ScriptOf(Code());
    const std::vector<CodeRange>& latin = ScriptOf("en");
    for (const Entry& e : entries) {
        std::vector<char32_t> text;
        ASSERT_TRUE(DecodeUtf8(e.value, text));
        const bool names = kNamesWorks.count(e.key) > 0;
        bool hasLetter = kPunctuationOnly.count(e.key) > 0;
        for (const char32_t cp : text) {
            if (InRanges(cp, own)) {
                hasLetter = true;
            } else if (!IsSharedPunctuation(cp) && !(names && InRanges(cp, latin))) {
                ADD_FAILURE() << Code() << Kind() << ": " << e.key << " = '" << e.value << "' holds U+" << std::hex
                              << std::uppercase << std::setw(4) << std::setfill('0') << static_cast<std::uint32_t>(cp)
                              << ", foreign to its script";
                break;
            }
        }
        EXPECT_TRUE(hasLetter) << Code() << Kind() << ": " << e.key << " = '" << e.value << "' has no letters";
    }
}

// Googletest needs unique names made of letters, digits and underscores. Code plus kind gives one,
// such as tr_ui, so a failing test names its file.
std::string FileName(const testing::TestParamInfo<FileParam>& info) {
    return std::get<0>(info.param) + std::get<1>(info.param);
}

// Runs each test of EveryLanguageFile 40 times, once per file.
INSTANTIATE_TEST_SUITE_P(AllCodesAndKinds, EveryLanguageFile,
                         testing::Combine(testing::ValuesIn(kCodes), testing::ValuesIn(kKinds)), FileName);
// Skips the first code, so "tr" must stay at the front of kCodes. The nine others times four kinds
// give 36 runs.
INSTANTIATE_TEST_SUITE_P(AllButTurkish, EveryTranslation,
                         testing::Combine(testing::ValuesIn(std::vector<std::string>(kCodes.begin() + 1, kCodes.end())),
                                          testing::ValuesIn(kKinds)),
                         FileName);

// The Turkish files are compared with the lists above, and the translations with the Turkish
// files, so the two tests together tie every language to the keys the game needs.
TEST(TurkishLanguageFiles, NameExactlyTheKeysTheGameLooksUp) {
    for (const std::string& kind : kKinds) {
        SCOPED_TRACE(kind);
        std::vector<Entry> entries;
        const testing::AssertionResult read = ReadEntries("tr", kind, entries);
        EXPECT_TRUE(read);
        // A file that cannot be read is reported and skipped, so the remaining kinds are still
        // checked.
        if (!read) continue;
        const std::vector<std::string>& wanted = KeysTheGameLooksUp(kind);
        const std::set<std::string> expected(wanted.begin(), wanted.end());
        // A set drops repeats, so its size reveals them: the 21 professions with one written twice
        // in place of another would leave 20. This is a mistake in the list, not in a file, so the
        // test stops here.
        ASSERT_EQ(expected.size(), wanted.size()) << "the expected list repeats a key";
        const std::set<std::string> actual = KeysOf(entries);
        EXPECT_EQ(actual, expected) << "missing:" << Difference(expected, actual)
                                    << "\nunexpected:" << Difference(actual, expected);
    }
}

// The labels add ":" to the settings rows and "..." to the loading caption
// themselves; a text that brings its own would be shown doubled.
TEST(InterfaceFiles, LeaveTheColonAndTheDotsToTheLabels) {
    // Each key is paired with the endings its text must not have. They are compared as raw UTF-8
    // bytes, and a single "." also catches a text ending in "...".
    const std::vector<std::pair<std::string, std::vector<std::string>>> decorated = {
        {"ayardillabel", {":", "\xEF\xBC\x9A"}},
        {"ayarseslabel", {":", "\xEF\xBC\x9A"}},
        {"yukleniyor", {".", "\xE2\x80\xA6", "\xE3\x80\x82"}},
    };
    for (const std::string& code : kCodes) {
        std::vector<Entry> entries;
        const testing::AssertionResult read = ReadEntries(code, "_ui", entries);
        EXPECT_TRUE(read);
        if (!read) continue;
        for (const Entry& e : entries) {
            for (const auto& [key, endings] : decorated) {
                // A key absent from the file is simply not found here. The tests that compare key
                // sets report that.
                if (e.key != key) continue;
                for (const std::string& end : endings) {
                    // The size is compared first because the subtraction is unsigned: for a
                    // shorter text it would wrap to a huge position and compare would throw. For
                    // "abc:" and ":" the position is 4 - 1 = 3, so only the last byte is compared.
                    const bool endsWith = e.value.size() >= end.size() &&
                                          e.value.compare(e.value.size() - end.size(), end.size(), end) == 0;
                    EXPECT_FALSE(endsWith)
                        << code << "_ui: " << key << " = '" << e.value << "' ends with '" << end << "'";
                }
            }
        }
    }
}

// However the language names an advertisement, the badge also says "AD", which every parent reads.
TEST(InterfaceFiles, MarkTheAdvertisementWithAdInEveryLanguage) {
    for (const std::string& code : kCodes) {
        std::vector<Entry> entries;
        ASSERT_TRUE(ReadEntries(code, "_ui", entries));
        for (const Entry& e : entries) {
            if (e.key == "reklametiketi") {
                EXPECT_NE(e.value.find("AD"), std::string::npos) << code << ": " << e.value;
            }
        }
    }
}

// The credits' first page names every work and its licence in every language.
TEST(InterfaceFiles, NameTheMakersAndLicencesOnTheCreditsPage) {
    const std::vector<std::pair<std::string, std::vector<std::string>>> named = {
        {"jenerikresimler", {"Fluent Emoji", "Microsoft", "MIT", "flag-icons", "Panayiotis Lipiridis"}},
        {"jenerikyazitipleri", {"Liberation Sans", "Noto Sans", "SIL Open Font License 1.1"}},
        {"jeneriksesler", {"SoX", "Tux Paint", "Bill Kendrick", "GPL 2"}},
        {"jenerikseslendirme", {"espeak-ng"}},
    };
    for (const std::string& code : kCodes) {
        std::vector<Entry> entries;
        ASSERT_TRUE(ReadEntries(code, "_ui", entries));
        for (const auto& row : named) {
            const std::string& key = row.first;
            const auto it = std::find_if(entries.begin(), entries.end(), [&key](const Entry& e) { return e.key == key; });
            ASSERT_NE(it, entries.end()) << code << ": " << key;
            for (const std::string& name : row.second) {
                EXPECT_NE(it->value.find(name), std::string::npos) << code << ": " << key << " lacks " << name;
            }
        }
    }
}

}  // namespace
