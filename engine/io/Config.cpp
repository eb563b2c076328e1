/*
 * Looks up a setting by parsing the text resource afresh: Get keeps nothing between calls, so each
 * lookup parses the whole text.
 */
#include "engine/io/Config.h"

#include <sstream>

#include "engine/io/Resources.h"

namespace engine {
namespace {
std::string Trim(const std::string& s) {
    const char* space = " \t\r";
    std::size_t b = s.find_first_not_of(space);
    if (b == std::string::npos) return {};
    return s.substr(b, s.find_last_not_of(space) - b + 1);
}
}  // namespace

ConfigValues ParseConfig(const std::string& text) {
    ConfigValues values;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        std::string t = Trim(line);
        if (t.empty() || t[0] == '#') continue;
        std::size_t eq = t.find('=');
        if (eq == std::string::npos) continue;
        // Only the first '=' splits, so "a = b=c" gives key "a" and value "b=c". A repeated key
        // keeps its last value; an empty value is stored, an empty key is dropped.
        std::string key = Trim(t.substr(0, eq));
        if (!key.empty()) values[key] = Trim(t.substr(eq + 1));
    }
    return values;
}

std::optional<std::string> Config::Get(const std::string& key) {
    auto text = Resources::LoadText("config");
    if (!text) return std::nullopt;
    ConfigValues values = ParseConfig(*text);
    auto it = values.find(key);
    if (it == values.end()) return std::nullopt;
    return it->second;
}

}  // namespace engine
