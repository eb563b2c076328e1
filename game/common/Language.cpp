/*
 * Converts between language values and names by using the value as an index into one table, whose
 * order must therefore match the enumeration.
 */
#include "game/common/Language.h"

namespace yapboz {
namespace {
constexpr const char* kNames[kLanguageCount] = {"Turkish", "English", "Russian", "Arabic", "Hindi",
                                                "Chinese", "Portuguese", "Spanish", "German", "French"};
}

std::string Name(Language language) {
    int i = static_cast<int>(language);
    // A value outside the table becomes its number, so 12 gives "12", which ParseLanguage refuses.
    return i >= 0 && i < kLanguageCount ? kNames[i] : std::to_string(i);
}

bool ParseLanguage(const std::string& name, Language& out) {
    for (int i = 0; i < kLanguageCount; ++i)
        if (name == kNames[i]) { out = static_cast<Language>(i); return true; }
    return false;
}

}  // namespace yapboz
