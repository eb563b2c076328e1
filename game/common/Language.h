#pragma once
// The ten languages of the game.
#include <string>

namespace yapboz {

enum class Language {
    Turkish = 0,
    English = 1,
    Russian = 2,
    Arabic = 3,
    Hindi = 4,
    Chinese = 5,
    Portuguese = 6,
    Spanish = 7,
    German = 8,
    French = 9,
};

inline constexpr int kLanguageCount = 10;

// The value's name: its stored form and its voice folder name.
std::string Name(Language language);
// The language of that name; false when the text names none.
bool ParseLanguage(const std::string& name, Language& out);

}  // namespace yapboz
