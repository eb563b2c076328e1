/*
 * Shows a notice the first time in a run that the store reports it is out of space, and hides it
 * after eight seconds of frame time. Awake hides the notice and subscribes; the event leads to
 * Tell, which sets the text before showing it, and Update counts up to Hide. The static flag told
 * outlives the component, so a later instance stays quiet until ResetForNewRun.
 */
#include "game/device/SaveFailureNotice.h"

#include "engine/core/Time.h"
#include "engine/io/Prefs.h"
#include "game/common/SingleInstance.h"
#include "game/language/Diller.h"
#include "game/language/LabelPair.h"

namespace yapboz {
using namespace engine;

void SaveFailureNotice::Awake() {
    if (!KeepSingleInstance(instance, this)) return;
    if (Object* n = notice.get()) n->SetActive(false);
    Ref<SaveFailureNotice> self = this;
    outOfSpace_ = Prefs::OutOfSpace().Subscribe([self] {
        if (SaveFailureNotice* s = self.get()) s->Tell();
    });
    // A language chosen while it shows: its word follows.
    Diller::SubscribeDilCahnged([self] {
        SaveFailureNotice* s = self.get();
        Object* n = s ? s->notice.get() : nullptr;
        if (n && n->activeSelf()) s->ShowWord();
    });
}

void SaveFailureNotice::OnDestroy() {
    // Zero means no subscription: a duplicate that left Awake early has none to give back.
    if (outOfSpace_ != 0) Prefs::OutOfSpace().Unsubscribe(outOfSpace_);
    outOfSpace_ = 0;
}

void SaveFailureNotice::Tell() {
    if (told) return;
    // Set before the notice is looked up, so a missing notice object still uses up the run's one
    // showing.
    told = true;
    Object* n = notice.get();
    if (!n) return;
    ShowWord();
    n->SetActive(true);
    shownFor_ = 0;
}

void SaveFailureNotice::Hide() {
    if (Object* n = notice.get()) n->SetActive(false);
}

void SaveFailureNotice::Update() {
    Object* n = notice.get();
    if (!n || !n->activeSelf()) return;
    shownFor_ += Time::deltaTime();
    if (shownFor_ >= kShownSeconds) Hide();
}

void SaveFailureNotice::ShowWord() {
    ShowLabelPair(word.get(), wordArapca.get());
    // Without its word (a language file that lacks it) the picture still says it.
    auto it = Diller::ui_dict.find(kKey);
    const std::string text = it != Diller::ui_dict.end() ? it->second : std::string();
    if (Text* t = word.get()) t->text(text);
    if (Text* t = wordArapca.get()) t->text(text);
}

void SaveFailureNotice::ResetForNewRun() {
    instance.reset();
    told = false;
}

}  // namespace yapboz
