#pragma once
// Keeps the unlock panel's three texts (prompt, open button, not-enough notice) in the current
// language: the plain labels take the interface dictionary's texts, and for Arabic their
// right-to-left twins, whose texts are authored with the panel, show instead.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"

namespace yapboz {

class KilitKanvasUiDil : public engine::Component {
public:
    engine::Ref<engine::RichText> yetersiz_arapca;
    engine::Ref<engine::RichText> open_arapca;
    engine::Ref<engine::RichText> puzzleacmakicin_arapca;
    engine::Ref<engine::Text> open;
    engine::Ref<engine::Text> yetersiz;
    engine::Ref<engine::Text> puzzleacmakicin;

    void DilChanged();
    void OnSceneCahnged(const engine::Scene& s, const engine::Scene& n);

    void Start() override;
    void OnDestroy() override;

private:
    void Unsubscribe();
    engine::EventHandle dilAboneligi_ = 0;
    engine::EventHandle sahneAboneligi_ = 0;
};

}  // namespace yapboz
