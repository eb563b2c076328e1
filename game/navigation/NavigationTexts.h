#pragma once
// The page names the navigation rules test for.
#include <string>

namespace yapboz {

inline constexpr const char* kAnaSayfa = "anasayfa";

// The three category pages the home page leads to ("hayvanlaranasayfa", "meslekleranasayfa",
// "meyvelervesebzeler"), which are shown with the loading screen.
inline bool IsCategoryPageScene(const std::string& scene) {
    return scene == "hayvanlaranasayfa" || scene == "meslekleranasayfa" || scene == "meyvelervesebzeler";
}

}  // namespace yapboz
