#pragma once
// A category page's registry of its locked puzzles: each puzzle's own button paired with the lock
// object drawn over it. On the first visit of the animals or professions page it stores every
// listed puzzle as locked with its price; on every visit it shows each puzzle as playable or
// locked by its stored state. Lock state and price live in the preferences under the puzzle's
// lock name (scene name + "_kilitli_button"), so the end-of-puzzle screen can read them too.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

namespace yapboz {

class KilitliButonlar : public engine::Component {
public:
    template <typename KilitliButtonName, typename Button, typename KilitliButtonObjesi>
    struct ButonKilit {
        KilitliButtonName kilitliButtonName{};
        Button button{};
        KilitliButtonObjesi kilitButtonObjesi{};
    };
    using Kayit = ButonKilit<std::string, engine::Ref<engine::Button>, engine::Ref<engine::Object>>;

    static constexpr const char* kIlkKayitHayvanlar = "butonlar_ilk_kayit_hayvanlar";
    static constexpr const char* kIlkKayitMeslekler = "butonlar_ilk_kayit_meslekler";
    static constexpr const char* kKilitEki = "_kilitli_button";
    static constexpr const char* kFiyatEki = "_fiyat";

    std::vector<Kayit> butonKilitİkilisi;

    // The lock name of a puzzle scene.
    static std::string KilitAdi(const std::string& scene) { return scene + kKilitEki; }

    static void SaveButtonStatus(const std::string& buttonName, bool status);
    // A missing key reads as locked; any value but 0 as unlocked.
    static bool GetButtonStatus(const std::string& buttonName);
    // Whether the puzzle behind that lock name may be played: free by the catalogue, or bought
    // (a missing key is not bought).
    static bool IsOpen(const std::string& buttonName);
    // The price of the puzzle behind that lock name, always the catalogue's: the copy in the store
    // is only a record, and one changed from outside must not turn a purchase into a gift.
    static int GetButtonFiyat(const std::string& buttonName);

    // Shows every entry by its stored state: a working button, or a disabled one under its lock.
    void SetButtonStatus();

    void Awake() override;

private:
    static void SetButtonFiyat(const std::string& buttonName, int fiyat);
    void Kaydet(const char* isaret);
};

}  // namespace yapboz
