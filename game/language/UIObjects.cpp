/*
 * Fills the settings labels from the interface dictionary once at start, then again on each
 * language change. Two subscriptions drive this: one refills the labels, the other drops both at
 * the first change of active scene. Destruction drops them too, whichever comes first.
 */
#include "game/language/UIObjects.h"

#include <exception>

#include "engine/core/Object.h"
#include "engine/scene/SceneManager.h"
#include "game/language/Diller.h"
#include "game/language/LabelPair.h"

namespace yapboz {
using namespace engine;

void UIObjects::Start() {
    ChangeUIText();
    Ref<UIObjects> self = this;
    // The callback holds a Ref rather than `this`, so a call arriving after the component is gone
    // does nothing.
    dilAboneligi_ = Diller::SubscribeDilCahnged([self] {
        if (UIObjects* u = self.get()) u->ChangeUIText();
    });
    sahneAboneligi_ = SceneManager::activeSceneChanged().Subscribe([self](const Scene& a, const Scene& b) {
        if (UIObjects* u = self.get()) u->SceneChanged(a, b);
    });
}

void UIObjects::ChangeUIText() {
    isArabic = ArabicLabels();
    ShowLabelPair(ayar_dil_label.get(), ayar_dil_label_arapca.get());
    ShowLabelPair(ayar_ses_label.get(), ayar_ses_label_arapca.get());
    ShowLabelPair(jenerik_btn_text.get(), jenerik_btn_text_arapca.get());
    try {
        const Sozluk& d = Diller::ui_dict;
        // The colon as the language writes it: "Langue :" with a no-break space, "语言：".
        const auto colon = d.find("ikinokta");
        // Without an "ikinokta" entry, a plain ":" is appended; the Arabic members get no colon at
        // all.
        const std::string ikinokta = colon != d.end() ? colon->second : ":";
        ayar_dil_label->text(d.at("ayardillabel") + ikinokta);
        ayar_dil_label_arapca->text(d.at("ayardillabel"));
        ayar_ses_label->text(d.at("ayarseslabel") + ikinokta);
        ayar_ses_label_arapca->text(d.at("ayarseslabel"));
        jenerik_btn_text->text(d.at("jenerik"));
        jenerik_btn_text_arapca->text(d.at("jenerik"));
    } catch (const std::exception&) {
        // One missing key makes `at` throw, and all three plain labels turn English, even those
        // already filled.
        if (Text* t = ayar_dil_label.get()) t->text("Language");
        if (Text* t = ayar_ses_label.get()) t->text("Sound");
        if (Text* t = jenerik_btn_text.get()) t->text("Credits");
    }
}

void UIObjects::SceneChanged(const Scene& /*previous*/, const Scene& /*next*/) { Unsubscribe(); }

void UIObjects::Unsubscribe() {
    if (dilAboneligi_) Diller::UnsubscribeDilCahnged(dilAboneligi_);
    if (sahneAboneligi_ && Engine::HasCurrent()) SceneManager::activeSceneChanged().Unsubscribe(sahneAboneligi_);
    // Zeroed handles make a second call harmless.
    dilAboneligi_ = sahneAboneligi_ = 0;
}

}  // namespace yapboz
