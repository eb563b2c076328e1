#pragma once
// Puzzle categories and the category the player is in now.
#include <string>

#include "engine/core/Component.h"

namespace yapboz {

enum class YapbozTurleri {
    None = 0,
    Hayvanlar = 1,
    Meslekler = 2,
    Masallar = 3,
    Araclar = 4,
    HarfVeRakamlar = 5,
    Dinozorlar = 6,
    Buyukler = 7,
    MeyvelerVeSebzeler = 8,
};

// The value's name, which is also the voice clips' folder name.
std::string Name(YapbozTurleri category);
// The scene of the category's page ("hayvanlaranasayfa"); "anasayfa", the home page, for None;
// empty for a value outside the enumeration.
std::string PageScene(YapbozTurleri category);
// The category whose page is `scene` (None for the home page); false for a scene of no page.
bool CategoryOfPage(const std::string& scene, YapbozTurleri& out);
// Whether a scene name is the home page or a category page (reachable or not), which no puzzle
// may take.
bool IsReservedSceneName(const std::string& scene);
// The category of that name; false when there is none.
bool ParseYapbozTurleri(const std::string& name, YapbozTurleri& out);

// Holds the current category for the whole run; the component itself does nothing.
class YapbozTur : public engine::Component {
public:
    static inline YapbozTurleri yapbozTuru = YapbozTurleri::None;
};

}  // namespace yapboz
