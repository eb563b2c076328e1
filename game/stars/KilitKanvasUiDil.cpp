/*
 * Fills and switches the labels at start and again whenever a language change is announced. Both
 * subscriptions capture this component, so they must be dropped before it goes: at the scene
 * change or at destruction, whichever comes first.
 */
#include "game/stars/KilitKanvasUiDil.h"

#include <string>

#include "engine/core/Object.h"
#include "engine/scene/SceneManager.h"
#include "game/language/Diller.h"
#include "game/language/LabelPair.h"

namespace yapboz {
using namespace engine;

namespace {

void Fill(Text* label, const char* key) {
    // A key absent from the dictionary leaves the label with the text it already has.
    auto it = Diller::ui_dict.find(key);
    if (label && it != Diller::ui_dict.end()) label->text(it->second);
}

}  // namespace

void KilitKanvasUiDil::DilChanged() {
    if (!ArabicLabels()) {
        Fill(open.get(), "ac");
        Fill(yetersiz.get(), "yeterliyildizyok");
        Fill(puzzleacmakicin.get(), "puzzleacmakicin");
    }
    ShowLabelPair(open.get(), open_arapca.get());
    ShowLabelPair(yetersiz.get(), yetersiz_arapca.get());
    ShowLabelPair(puzzleacmakicin.get(), puzzleacmakicin_arapca.get());
}

void KilitKanvasUiDil::OnSceneCahnged(const Scene&, const Scene&) { Unsubscribe(); }

void KilitKanvasUiDil::Start() {
    DilChanged();
    dilAboneligi_ = Diller::SubscribeDilCahnged([this] { DilChanged(); });
    sahneAboneligi_ = SceneManager::activeSceneChanged().Subscribe(
        [this](const Scene& s, const Scene& n) { OnSceneCahnged(s, n); });
}

// The page goes before the next scene is announced, so the panel lets go here too.
void KilitKanvasUiDil::OnDestroy() { Unsubscribe(); }

void KilitKanvasUiDil::Unsubscribe() {
    if (dilAboneligi_) Diller::UnsubscribeDilCahnged(dilAboneligi_);
    // The scene event is reached only while an engine is current, because destruction can also
    // happen during its shutdown.
    if (sahneAboneligi_ && Engine::HasCurrent()) SceneManager::activeSceneChanged().Unsubscribe(sahneAboneligi_);
    // Zeroed handles make a second call harmless, and one does come when destruction follows a
    // scene change.
    dilAboneligi_ = sahneAboneligi_ = 0;
}

}  // namespace yapboz
