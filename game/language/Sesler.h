#pragma once
// Keeps the spoken voices of the current language ready for the puzzle about to be played: the
// three praise words and the figure's name, as audio players on one run-long holder object,
// listed by name in `ses_dosyalari` for the completion sequence.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "game/common/DilSesDosyalari.h"

namespace yapboz {

class Sesler : public engine::Component {
public:
    // The holder of the voice players: the object of the first Sesler. It must survive scene
    // loads and carry no other audio player, since every load removes them all.
    static inline engine::Ref<engine::Object> language_object;
    static inline std::vector<DilSesDosyalari> ses_dosyalari;
    static inline bool first_get = false;

    // The voice clip names (praise words, animals, professions); the loading does not consult it.
    std::vector<std::string> ses_isimleri = DefaultSesIsimleri();
    static std::vector<std::string> DefaultSesIsimleri();

    void Awake() override;
    void OnSceneLoaded(const engine::Scene& scene) override;

    static void ResetForNewRun();

private:
    engine::Routine GetSoundsFromLanguage();
};

// The first entry of that name, or null.
const DilSesDosyalari* FindSes(const std::string& ses_adi);

}  // namespace yapboz
