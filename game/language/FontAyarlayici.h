#pragma once
// Gives each puzzle scene's figure-name label a font that can draw the current language's
// script, and runs it right to left for Arabic. Lives once for the whole run.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/common/Language.h"

namespace yapboz {

class FontAyarlayici : public engine::Component {
public:
    // Every puzzle scene gives its figure-name rich-text label this name.
    static inline const char* kEtiketAdi = "hayvan_adi_text";

    static inline engine::Ref<FontAyarlayici> instance;

    // Font assets under "Fonts/".
    const std::string normal = "LiberationSans SDF";
    const std::string cince = "CinceAsset";
    const std::string hintce = "HintceFontAsset";
    const std::string arapca = "ArapcaFontAsset";

    // The label that got a font after the last puzzle scene load.
    engine::Ref<engine::RichText> tmp;

    const std::string& FontFor(Language language) const;

    void Awake() override;
    void OnSceneLoaded(const engine::Scene& scene) override;

    static void ResetForNewRun() { instance.reset(); }
};

}  // namespace yapboz
