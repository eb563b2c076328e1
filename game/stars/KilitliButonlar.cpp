/*
 * Keeps the locked puzzles of a category page in the preferences and shows their state on the
 * page. Awake registers the listed puzzles through Kaydet once per category, then lets
 * SetButtonStatus enable each button or leave its lock object active. Prices for play come from
 * the catalogue, looked up by the scene name inside the lock name.
 */
#include "game/stars/KilitliButonlar.h"

#include "engine/io/Prefs.h"
#include "game/catalogue/Catalogue.h"
#include "game/common/YapbozTur.h"
#include "game/stars/KilitliButton.h"

namespace yapboz {
using engine::Prefs;

void KilitliButonlar::SaveButtonStatus(const std::string& buttonName, bool status) {
    Prefs::SetInt(buttonName, status ? 1 : 0);
}

bool KilitliButonlar::GetButtonStatus(const std::string& buttonName) { return Prefs::GetInt(buttonName, 0) != 0; }

void KilitliButonlar::SetButtonFiyat(const std::string& buttonName, int fiyat) {
    Prefs::SetInt(buttonName + kFiyatEki, fiyat);
}

namespace {

// Cuts the suffix off a lock name: "kedi_kilitli_button" gives "kedi", and a name without the
// suffix gives an empty string. The length is tested first because the unsigned subtraction would
// wrap on a shorter name.
std::string SceneOfLock(const std::string& buttonName) {
    const std::string ek = KilitliButonlar::kKilitEki;
    if (buttonName.size() < ek.size() || buttonName.compare(buttonName.size() - ek.size(), ek.size(), ek) != 0) return {};
    return buttonName.substr(0, buttonName.size() - ek.size());
}

}  // namespace

bool KilitliButonlar::IsOpen(const std::string& buttonName) {
    return GetButtonFiyat(buttonName) == 0 || GetButtonStatus(buttonName);
}

int KilitliButonlar::GetButtonFiyat(const std::string& buttonName) { return PuzzlePrice(SceneOfLock(buttonName)); }

void KilitliButonlar::Kaydet(const char* isaret) {
    // One write for the whole page: a first visit cut short registers nothing, not half a page.
    Prefs::Batch batch;
    for (Kayit& kayit : butonKilitİkilisi) {
        engine::Object* kilit = kayit.kilitButtonObjesi.get();
        KilitliButton* kb = kilit ? kilit->GetComponent<KilitliButton>() : nullptr;
        if (!kb || !kayit.button) continue;
        kayit.kilitliButtonName = kb->buttonName;
        // A key that exists is left alone, so a puzzle unlocked before this page's first visit
        // stays unlocked; its price record is rewritten either way.
        if (!Prefs::HasKey(kayit.kilitliButtonName)) SaveButtonStatus(kayit.kilitliButtonName, false);
        SetButtonFiyat(kayit.kilitliButtonName, kb->fiyat);
    }
    // Awake tests this marker, and it goes into the same batch as the entries it vouches for.
    Prefs::SetInt(isaret, 1);
}

void KilitliButonlar::Awake() {
    if (!Prefs::HasKey(kIlkKayitHayvanlar) && YapbozTur::yapbozTuru == YapbozTurleri::Hayvanlar) Kaydet(kIlkKayitHayvanlar);
    if (!Prefs::HasKey(kIlkKayitMeslekler) && YapbozTur::yapbozTuru == YapbozTurleri::Meslekler) Kaydet(kIlkKayitMeslekler);
    SetButtonStatus();
}

void KilitliButonlar::SetButtonStatus() {
    for (Kayit& kayit : butonKilitİkilisi) {
        engine::Object* kilit = kayit.kilitButtonObjesi.get();
        engine::Button* button = kayit.button.get();
        if (!kilit || !button || !kilit->GetComponent<KilitliButton>()) continue;
        const bool acik = GetButtonStatus(kayit.kilitliButtonName);
        button->enabled(acik);
        kilit->SetActive(!acik);
    }
}

}  // namespace yapboz
