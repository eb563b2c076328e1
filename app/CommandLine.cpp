#include "app/CommandLine.h"

#include <cstdio>
#include <cstdlib>

#include "engine/platform/Application.h"

namespace yapboz {

std::string Usage() {
    return "usage: yapboz [--headless] [--data-dir DIR] [--system-language NAME] [--platform android|desktop]\n"
           "              [--seed N] [--now \"YYYY-MM-DD HH:MM:SS\"] [--script FILE|-] [--resources DIR]\n"
           "              [--scene NAME] [--window WxH] [--fullscreen] [--screenshot-after SECONDS FILE.png]\n"
           "              [--ads loaded|never|delay=SECONDS] [--ads-test]\n";
}

std::optional<Options> ParseCommandLine(const std::vector<std::string>& args, std::string& error) {
    Options o;
    auto need = [&](std::size_t& i, const std::string& flag) -> const std::string* {
        if (i + 1 >= args.size()) {
            error = flag + " needs a value";
            return nullptr;
        }
        return &args[++i];
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const std::string* v = nullptr;
        if (a == "--headless") o.headless = true;
        else if (a == "--fullscreen") o.fullscreen = true;
        else if (a == "--data-dir") { if (!(v = need(i, a))) return std::nullopt; o.dataDir = *v; }
        else if (a == "--system-language") { if (!(v = need(i, a))) return std::nullopt; o.systemLanguage = *v; }
        else if (a == "--platform") {
            if (!(v = need(i, a))) return std::nullopt;
            if (*v != "android" && *v != "desktop") { error = "--platform takes android or desktop"; return std::nullopt; }
            o.platform = *v;
        } else if (a == "--seed") {
            if (!(v = need(i, a))) return std::nullopt;
            char* end = nullptr;
            unsigned long long n = std::strtoull(v->c_str(), &end, 10);
            if (v->empty() || *end != '\0' || (*v)[0] == '-') { error = "--seed takes a whole number"; return std::nullopt; }
            o.seed = n;
        } else if (a == "--now") {
            if (!(v = need(i, a))) return std::nullopt;
            engine::DateTime d;
            if (!engine::DateTime::Parse(*v, d)) { error = "--now takes \"YYYY-MM-DD HH:MM:SS\""; return std::nullopt; }
            o.now = *v;
        } else if (a == "--script") { if (!(v = need(i, a))) return std::nullopt; o.script = *v; }
        else if (a == "--resources") { if (!(v = need(i, a))) return std::nullopt; o.resources = *v; }
        else if (a == "--scene") { if (!(v = need(i, a))) return std::nullopt; o.scene = *v; }
        else if (a == "--window") {
            if (!(v = need(i, a))) return std::nullopt;
            int w = 0, h = 0;
            char x = 0;
            if (std::sscanf(v->c_str(), "%d%c%d", &w, &x, &h) != 3 || x != 'x' || w < 160 || h < 120) {
                error = "--window takes WIDTHxHEIGHT";
                return std::nullopt;
            }
            o.windowWidth = w;
            o.windowHeight = h;
        } else if (a == "--screenshot-after") {
            if (i + 2 >= args.size()) { error = "--screenshot-after needs SECONDS and FILE"; return std::nullopt; }
            char* end = nullptr;
            o.screenshotAfter = std::strtod(args[i + 1].c_str(), &end);
            if (*end != '\0' || o.screenshotAfter < 0) { error = "--screenshot-after needs SECONDS"; return std::nullopt; }
            o.screenshotFile = args[i + 2];
            i += 2;
        } else if (a == "--ads") {
            if (!(v = need(i, a))) return std::nullopt;
            if (*v == "loaded") o.adLoadSeconds = 0;
            else if (*v == "never") o.adLoadSeconds = -1;
            else {
                double s = 0;
                char* end = nullptr;
                if (v->rfind("delay=", 0) == 0 && v->size() > 6) s = std::strtod(v->c_str() + 6, &end);
                if (!end || *end != '\0' || !(s >= 0 && s <= 3600)) {
                    error = "--ads takes loaded, never or delay=SECONDS";
                    return std::nullopt;
                }
                o.adLoadSeconds = s;
            }
        } else if (a == "--ads-test") {
            o.adsTest = true;
        } else {
            error = "unknown option " + a;
            return std::nullopt;
        }
    }
    return o;
}

}  // namespace yapboz
