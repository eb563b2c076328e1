#pragma once
// Configuration values kept in a text resource ("config"): one "key = value" a line, '#' starts
// a comment line, spaces around key and value are dropped. A line without '=' is skipped.
#include <map>
#include <optional>
#include <string>

namespace engine {

using ConfigValues = std::map<std::string, std::string>;

ConfigValues ParseConfig(const std::string& text);

class Config {
public:
    // The value under key in the resource "config", or none (no file, no such key).
    static std::optional<std::string> Get(const std::string& key);
};

}  // namespace engine
