#pragma once
// Fills the settings panel's three labels (language row, sound row, credits button) in the
// current language and follows language changes until the home page is left. Each label is a
// pair: plain text for every language but Arabic, rich text for Arabic.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"

namespace yapboz {

class UIObjects : public engine::Component {
public:
    engine::Ref<engine::Text> ayar_dil_label;
    engine::Ref<engine::Text> ayar_ses_label;
    engine::Ref<engine::Text> jenerik_btn_text;
    engine::Ref<engine::RichText> ayar_dil_label_arapca;
    engine::Ref<engine::RichText> ayar_ses_label_arapca;
    engine::Ref<engine::RichText> jenerik_btn_text_arapca;
    bool isArabic = false;

    void ChangeUIText();

    void Start() override;
    void OnDestroy() override { Unsubscribe(); }

private:
    void SceneChanged(const engine::Scene& previous, const engine::Scene& next);
    void Unsubscribe();

    engine::EventHandle dilAboneligi_ = 0;
    engine::EventHandle sahneAboneligi_ = 0;
};

}  // namespace yapboz
