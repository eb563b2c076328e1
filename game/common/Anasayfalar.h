#pragma once
// The home page and the three reachable category pages. Every other scene is a puzzle scene.
#include <algorithm>
#include <string>
#include <vector>

namespace yapboz {

inline const std::vector<std::string> kAnasayfalar = {"anasayfa", "hayvanlaranasayfa", "meslekleranasayfa",
                                                      "meyvelervesebzeler"};

inline bool IsAnasayfa(const std::string& scene) {
    return std::find(kAnasayfalar.begin(), kAnasayfalar.end(), scene) != kAnasayfalar.end();
}

}  // namespace yapboz
