/*
 * Keeps the flag picture, the stored "dil" preference and Diller's current language in step. At
 * the start the flag is matched to the language by country name; after that an arrow finds the
 * shown flag, steps one place and hands the index to BayragiSec, which switches the language.
 */
#include "game/language/DilSecim.h"

#include "engine/core/Object.h"
#include "engine/io/Prefs.h"
#include "game/language/Diller.h"

namespace yapboz {
using namespace engine;

std::string DilSecim::UlkeOf(Language language) {
    switch (language) {
    case Language::Turkish: return "türkiye";
    case Language::English: return "ingiltere";
    case Language::Russian: return "rusya";
    case Language::Arabic: return "arabistan";
    case Language::Hindi: return "hindistan";
    case Language::Chinese: return "çin";
    case Language::Portuguese: return "portekiz";
    case Language::Spanish: return "ispanya";
    case Language::German: return "almanya";
    case Language::French: return "fransa";
    }
    return "";
}

void DilSecim::Start() {
    Object* holder = Object::FindWithTag(Diller::kTag);
    if (!holder) return;
    diller = holder->GetComponent<Diller>();
    SeciliDilBayragi();
}

void DilSecim::SeciliDilBayragi() {
    const std::string ulke = UlkeOf(Diller::language);
    for (const BayrakDict& b : bayraklar) {
        if (b.ulke != ulke) continue;
        bayrak_image->sprite = b.resim;
        Prefs::SetString("dil", Name(Diller::language));
        return;
    }
}

// Found by the picture on every press, so the arrows work from whatever flag the start showed.
int DilSecim::GosterilenBayrak() const {
    const auto& shown = bayrak_image->sprite;
    for (std::size_t i = 0; i < bayraklar.size(); ++i)
        if (bayraklar[i].resim == shown) return static_cast<int>(i);
    return -1;
}

void DilSecim::DilDegistirIleri() {
    if (bayraklar.empty()) return;
    // A picture that is not in the list gives -1, so this lands on the first flag.
    int i = GosterilenBayrak() + 1;
    if (i >= static_cast<int>(bayraklar.size())) i = 0;
    BayragiSec(i);
}

void DilSecim::DilDegistirGeri() {
    if (bayraklar.empty()) return;
    // Index 0 gives -1 and an unmatched picture gives -2; both wrap to the last flag.
    int i = GosterilenBayrak() - 1;
    if (i < 0) i = static_cast<int>(bayraklar.size()) - 1;
    BayragiSec(i);
}

void DilSecim::BayragiSec(int index) {
    secili_dil_index = index;
    const BayrakDict& b = bayraklar[static_cast<std::size_t>(index)];
    bayrak_image->sprite = b.resim;
    Diller::language = b.language;
    // The preference must be stored before DilDosyasiAl, which reads "dil" again and sets the
    // language from it. The announcement comes last, so that the labels find the rebuilt
    // dictionary.
    Prefs::SetString("dil", Name(Diller::language));
    Diller::DilDosyasiAl();
    diller->OnLanguageCahnged();
}

}  // namespace yapboz
