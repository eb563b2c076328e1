#include "game/scenes/AdObjects.h"

#include <set>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/io/Config.h"
#include "engine/io/Resources.h"
#include "game/ads/Reklamlar.h"
#include "game/common/YapbozTur.h"
#include "game/language/Diller.h"
#include "game/catalogue/Catalogue.h"

namespace yapboz {
using namespace engine;

namespace {

bool useTestAds = false;

std::string UnitId(const char* key) {
    if (auto v = Config::Get(key); v && !v->empty()) return *v;
    Log::Error(std::string("advertising: no \"") + key + "\" in the resource \"config\"");
    return {};
}

struct AdWords {
    const char* badge;
    const char* headline;
};

AdWords WordsFor(Language language) {
    switch (language) {
    case Language::Turkish: return {"REKLAM · AD", "Daha çok yapboz seni bekliyor!"};
    case Language::English: return {"AD · ADVERT", "More puzzles are waiting for you!"};
    case Language::Russian: return {"РЕКЛАМА · AD", "Тебя ждут новые пазлы!"};
    case Language::Arabic: return {"إعلان · AD", "ألغاز جديدة في انتظارك!"};
    case Language::Hindi: return {"विज्ञापन · AD", "नई पहेलियाँ तुम्हारा इंतज़ार कर रही हैं!"};
    case Language::Chinese: return {"广告 · AD", "更多拼图等你来玩！"};
    case Language::Portuguese: return {"ANÚNCIO · AD", "Mais quebra-cabeças esperam por você!"};
    case Language::Spanish: return {"ANUNCIO · AD", "¡Más puzles te esperan!"};
    case Language::German: return {"WERBUNG · AD", "Noch mehr Puzzles warten auf dich!"};
    case Language::French: return {"PUBLICITÉ · AD", "D'autres puzzles t'attendent !"};
    }
    return {"AD", ""};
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
    AdWords words = WordsFor(Diller::language);
    c.badge = words.badge;
    c.headline = words.headline;
    c.footer = "Yapboz";
    if (const char* font = FontFor(Diller::language)) c.font = Resources::LoadFont(font);
    c.rightToLeft = Diller::language == Language::Arabic;

    // One picture from each other category first, then more of them, then the current one's.
    const auto& all = PuzzleCatalogue();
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
