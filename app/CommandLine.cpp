/*
 * Turns the argument list into an Options value, stopping at the first argument that is wrong.
 * ParseCommandLine walks the list once, picks a branch for each flag and passes the harder values
 * to strict helpers that accept a whole string or refuse it. A failure comes back as an empty
 * optional with a message in error; nothing is printed here. CheckResourcesFolder is a separate
 * step on finished Options, because it reads the disk and briefly changes the shared resource
 * root, which parsing does not.
 */
#include "app/CommandLine.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "engine/io/Resources.h"
#include "engine/platform/Application.h"
#include "game/catalogue/Catalogue.h"

namespace yapboz {

// Kept by hand: a flag added or renamed in ParseCommandLine has to be changed here as well.
std::string Usage() {
    return "usage: yapboz [--headless] [--data-dir DIR] [--system-language NAME] [--platform android|desktop]\n"
           "              [--seed N] [--now \"YYYY-MM-DD HH:MM:SS\"] [--script FILE|-] [--resources DIR]\n"
           "              [--scene NAME] [--add-photo FILE] [--window WxH] [--fullscreen] [--screenshot-after SECONDS FILE.png]\n"
           "              [--ads loaded|never|delay=SECONDS] [--ads-test]\n";
}

namespace {

// The largest window a display or texture takes.
constexpr int kMaxWindowSide = 16384;

// Digits only, nothing before or after, within [lo, hi].
bool WholeNumber(const std::string& text, long long lo, long long hi, long long& value) {
    // Eighteen digits always fit a long long, so the conversion below cannot overflow. Leading
    // zeros count towards the length but are allowed: "0720" gives 720.
    if (text.empty() || text.size() > 18) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    value = std::strtoll(text.c_str(), nullptr, 10);
    return value >= lo && value <= hi;
}

// "WIDTHxHEIGHT", both sides within what a screen can show.
bool ParseWindow(const std::string& text, int& w, int& h) {
    // Splits at the first x, so "1280x720" gives "1280" and "720". A second x lands in the height
    // and fails its digit test, and a missing side is an empty string, which fails too. w and h
    // are written only once both sides have passed.
    const std::size_t x = text.find('x');
    if (x == std::string::npos) return false;
    long long lw = 0, lh = 0;
    if (!WholeNumber(text.substr(0, x), 160, kMaxWindowSide, lw) || !WholeNumber(text.substr(x + 1), 120, kMaxWindowSide, lh))
        return false;
    w = static_cast<int>(lw);
    h = static_cast<int>(lh);
    return true;
}

// The years whose dates the store can write back and read at the next start, a series' four
// weeks ahead included.
constexpr int kFirstYear = 1970;
// Stops a year short of four-digit years running out: 9998-12-31 plus four weeks is 9999-01-28,
// which still fits the YYYY shape.
constexpr int kLastYear = 9998;

// Exactly "YYYY-MM-DD HH:MM:SS", a date that exists, within kFirstYear ... kLastYear.
bool ParseNow(const std::string& text) {
    // A d stands for any digit and every other character for itself. The length test comes first,
    // so the loop never reads past the shape; sizeof counts the closing null, hence the minus one.
    static const char kShape[] = "dddd-dd-dd dd:dd:dd";
    if (text.size() != sizeof kShape - 1) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool digit = text[i] >= '0' && text[i] <= '9';
        if (kShape[i] == 'd' ? !digit : text[i] != kShape[i]) return false;
    }
    // The shape alone would let through a month 13, so the date itself is left to Parse.
    engine::DateTime d;
    return engine::DateTime::Parse(text, d) && d.year >= kFirstYear && d.year <= kLastYear;
}

}  // namespace

bool CheckResourcesFolder(const Options& options, std::string& error) {
    if (options.resources.empty()) return true;
    namespace fs = std::filesystem;
    // With an error code passed in, the file system queries report trouble through their result
    // instead of throwing.
    std::error_code ec;
    const fs::path dir = options.resources;
    if (!fs::is_directory(dir, ec)) {
        error = "--resources " + options.resources + ": " + (fs::exists(dir, ec) ? "not a folder" : "no such folder");
        return false;
    }
    // Resolve searches under the one shared root, so the root is switched for this lookup and put
    // back before the result is judged; both outcomes leave it as it was.
    const fs::path before = engine::Resources::root();
    engine::Resources::SetRoot(dir);
    const bool catalogue = engine::Resources::Resolve(kCatalogueResource, {".tsv", ".txt"}).has_value();
    engine::Resources::SetRoot(before);
    if (!catalogue) {
        error = "--resources " + options.resources + ": no game resources there (no puzzle catalogue)";
        return false;
    }
    return true;
}

std::optional<Options> ParseCommandLine(const std::vector<std::string>& args, std::string& error) {
    Options o;
    // Moves i onto the value, so the loop's own increment then lands on the next flag. Whatever
    // follows is taken as the value, even another flag: "--scene --headless" asks for a scene
    // named "--headless".
    auto need = [&](std::size_t& i, const std::string& flag) -> const std::string* {
        if (i + 1 >= args.size()) {
            error = flag + " needs a value";
            return nullptr;
        }
        return &args[++i];
    };
    // A folder or file option given as "" would quietly mean something else (the default, or
    // nothing at all).
    auto needPath = [&](std::size_t& i, const std::string& flag) -> const std::string* {
        const std::string* v = need(i, flag);
        if (v && v->empty()) {
            error = flag + " needs a non-empty value";
            return nullptr;
        }
        return v;
    };
    // A repeated option overwrites the earlier value, so the last one wins.
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const std::string* v = nullptr;
        if (a == "--headless") o.headless = true;
        else if (a == "--fullscreen") o.fullscreen = true;
        else if (a == "--data-dir") { if (!(v = needPath(i, a))) return std::nullopt; o.dataDir = *v; }
        else if (a == "--system-language") { if (!(v = need(i, a))) return std::nullopt; o.systemLanguage = *v; }
        else if (a == "--platform") {
            if (!(v = need(i, a))) return std::nullopt;
            if (*v != "android" && *v != "desktop") { error = "--platform takes android or desktop"; return std::nullopt; }
            o.platform = *v;
        } else if (a == "--seed") {
            if (!(v = need(i, a))) return std::nullopt;
            char* end = nullptr;
            // strtoull sets errno on overflow but does not clear it on success, so an old ERANGE
            // would otherwise reject a good seed.
            errno = 0;
            unsigned long long n = std::strtoull(v->c_str(), &end, 10);
            // strtoull skips leading blanks and accepts a sign, turning "-1" into the largest
            // seed; requiring a digit first shuts out both, and the empty string.
            const bool digits = !v->empty() && (*v)[0] >= '0' && (*v)[0] <= '9';
            if (!digits || *end != '\0' || errno == ERANGE) {
                error = "--seed takes a whole number from 0 to 18446744073709551615";
                return std::nullopt;
            }
            o.seed = n;
        } else if (a == "--now") {
            if (!(v = need(i, a))) return std::nullopt;
            if (!ParseNow(*v)) {
                error = "--now takes \"YYYY-MM-DD HH:MM:SS\", a date from " + std::to_string(kFirstYear) + " to " +
                        std::to_string(kLastYear);
                return std::nullopt;
            }
            // Kept as text; Game parses it again without looking at the result, so only text that
            // passed ParseNow may be stored.
            o.now = *v;
        } else if (a == "--script") { if (!(v = needPath(i, a))) return std::nullopt; o.script = *v; }
        else if (a == "--resources") { if (!(v = needPath(i, a))) return std::nullopt; o.resources = *v; }
        else if (a == "--scene") { if (!(v = need(i, a))) return std::nullopt; o.scene = *v; }
        else if (a == "--add-photo") { if (!(v = need(i, a))) return std::nullopt; o.addPhoto = *v; }
        else if (a == "--window") {
            if (!(v = need(i, a))) return std::nullopt;
            int w = 0, h = 0;
            if (!ParseWindow(*v, w, h)) {
                error = "--window takes WIDTHxHEIGHT from 160x120 to " + std::to_string(kMaxWindowSide) + "x" +
                        std::to_string(kMaxWindowSide);
                return std::nullopt;
            }
            o.windowWidth = w;
            o.windowHeight = h;
        } else if (a == "--screenshot-after") {
            // Takes two values, so it checks the bounds itself instead of using need, and steps
            // over both at the end.
            if (i + 2 >= args.size()) { error = "--screenshot-after needs SECONDS and FILE"; return std::nullopt; }
            char* end = nullptr;
            o.screenshotAfter = std::strtod(args[i + 1].c_str(), &end);
            // The range is written as a negated "inside" test because strtod accepts "nan", for
            // which both comparisons are false. The empty string is tested by itself, as it would
            // read as 0 with nothing left over.
            if (args[i + 1].empty() || *end != '\0' || !(o.screenshotAfter >= 0 && o.screenshotAfter <= 86400)) {
                error = "--screenshot-after needs SECONDS";
                return std::nullopt;
            }
            if (args[i + 2].empty()) { error = "--screenshot-after needs a FILE"; return std::nullopt; }
            o.screenshotFile = args[i + 2];
            i += 2;
        } else if (a == "--ads") {
            if (!(v = need(i, a))) return std::nullopt;
            // Zero loads without delay, while any negative number means never, which is how Game
            // reads it when it sets up the advertising.
            if (*v == "loaded") o.adLoadSeconds = 0;
            else if (*v == "never") o.adLoadSeconds = -1;
            else {
                double s = 0;
                char* end = nullptr;
                // Plain decimals only: strtod alone would also take " 5", "0x10" or "1e3".
                const std::string digits = v->rfind("delay=", 0) == 0 ? v->substr(6) : std::string();
                // Looks for a second point after the first: "2.5" is plain, while "1.2.3", ".5"
                // and "5." are not.
                const std::size_t point = digits.find('.');
                const bool plain = !digits.empty() && digits.front() != '.' && digits.back() != '.' &&
                                   digits.find_first_not_of("0123456789.") == std::string::npos &&
                                   (point == std::string::npos || digits.find('.', point + 1) == std::string::npos);
                if (plain) s = std::strtod(digits.c_str(), &end);
                // end is still null when the text was not plain, so that test must come before end
                // is read.
                if (!end || *end != '\0' || !(s >= 0 && s <= 3600)) {
                    error = "--ads takes loaded, never or delay=SECONDS";
                    return std::nullopt;
                }
                o.adLoadSeconds = s;
            }
        } else if (a == "--ads-test") {
            o.adsTest = true;
        } else {
            // Arguments without dashes end up here too, as there are no positional ones.
            error = "unknown option " + a;
            return std::nullopt;
        }
    }
    return o;
}

}  // namespace yapboz
