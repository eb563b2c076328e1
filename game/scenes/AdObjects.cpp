/*
 * Sets up the advertising object and gathers the content of the house advertisement. The unit ids
 * come from the configuration, while the texts, font and reading direction follow the current
 * language and the pictures come from the puzzle catalogue.
 */
#include "game/scenes/AdObjects.h"

#include <set>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/io/Config.h"
#include "engine/io/Resources.h"
#include "game/ads/Reklamlar.h"
#include "game/common/GameName.h"
#include "game/common/YapbozTur.h"
#include "game/language/Diller.h"
#include "game/catalogue/Catalogue.h"

namespace yapboz {
using namespace engine;

namespace {

bool useTestAds = false;

// A missing or empty id is logged and returned as an empty string, so setup goes on without it.
std::string UnitId(const char* key) {
    if (auto v = Config::Get(key); v && !v->empty()) return *v;
    Log::Error(std::string("advertising: no \"") + key + "\" in the resource \"config\"");
    return {};
}

// A text of the interface file, or `otherwise` when the file lacks it.
std::string Word(const char* key, const char* otherwise) {
    auto it = Diller::ui_dict.find(key);
    return it != Diller::ui_dict.end() ? it->second : otherwise;
}

const char* FontFor(Language language) {
    switch (language) {
    case Language::Arabic: return "Fonts/ArapcaFontAsset";
    case Language::Hindi: return "Fonts/HintceFontAsset";
    case Language::Chinese: return "Fonts/CinceAsset";
    default: return nullptr;
    }
}

}  // namespace

// Must be called before CreateRunLongAdObjects, which copies the flag; a later call does not reach
// an object already created.
void UseTestAds(bool test) { useTestAds = test; }

void CreateRunLongAdObjects() {
    Object* o = Object::Create(kReklamlarObject);
    auto* reklamlar = o->AddComponent<Reklamlar>();
    reklamlar->test = useTestAds;
    reklamlar->tam_ekran_ad_test_id = UnitId(kTestIdKey);
    reklamlar->tam_ekran_ad_real_id = UnitId(kRealIdKey);
}

HouseAdContent HouseAdContentNow() {
    HouseAdContent c;
    c.badge = Word(kBadgeKey, "AD");
    c.headline = Word(kHeadlineKey, "");
    c.footer = kGameName;
    if (const char* font = FontFor(Diller::language)) c.font = Resources::LoadFont(font);
    c.rightToLeft = Diller::language == Language::Arabic;

    // One picture from each other category first, then more of them, then the current one's.
    const auto& all = PuzzleCatalogue();
    // used limits the first pass to one entry per category, and taken keeps a picture from
    // appearing twice when later passes meet it again. With current category A and entries a1, b1,
    // b2, c1, the first pass takes b1 and c1, the second b2, and a1 is left out. A small catalogue
    // can give fewer than three.
    std::set<YapbozTurleri> used;
    std::set<std::string> taken;
    auto take = [&](const PuzzleEntry& e) {
        if (c.pictures.size() < 3 && taken.insert(e.picture).second) c.pictures.push_back(e.picture);
    };
    for (const auto& e : all)
        if (e.category != YapbozTur::yapbozTuru && used.insert(e.category).second) take(e);
    for (const auto& e : all)
        if (e.category != YapbozTur::yapbozTuru) take(e);
    for (const auto& e : all) take(e);
    return c;
}

}  // namespace yapboz
