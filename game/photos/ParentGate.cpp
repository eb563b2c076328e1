/*
 * Asks for a row of digits and runs a callback once they have been tapped in order. Open stores
 * the callback, draws a question and shows the panel; the keys then report to Press, which checks
 * one digit at a time. tapped_ is both the number of right taps and the index of the next digit,
 * so it goes back to zero with each new question, while wrong_ counts on until the next Open.
 */
#include "game/photos/ParentGate.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/ui/RectTransform.h"
#include "game/language/Diller.h"
#include "game/language/LabelPair.h"
#include "game/navigation/GeriButton.h"

namespace yapboz {
using namespace engine;

bool ParentGate::shown() const {
    Object* p = panel.get();
    return p && p->activeInHierarchy();
}

void ParentGate::Open(std::function<void()> passed) {
    passed_ = std::move(passed);
    wrong_ = 0;
    NewQuestion();
    if (Object* p = panel.get()) {
        p->SetActive(true);
        GeriButton::En_ustteki_obje(p);
    }
}

void ParentGate::Close() {
    if (Object* p = panel.get()) p->SetActive(false);
    // Cleared only while it still names this panel, so that closing the gate does not drop another
    // panel that has taken the place since.
    if (GeriButton::En_ustteki_obje() == panel.get()) GeriButton::En_ustteki_obje(nullptr);
}

void ParentGate::NewQuestion() {
    answer_.clear();
    tapped_ = 0;
    std::string words;
    for (int i = 0; i < kWords; ++i) {
        // The upper bound is left out, so the digits are 1 to 9, one for each key, and the same
        // digit may come up twice.
        const int digit = Random::Range(1, 10);
        answer_.push_back(digit);
        auto it = Diller::ui_dict.find("sayi" + std::to_string(digit));
        if (!words.empty()) words += "  ";
        words += it != Diller::ui_dict.end() ? it->second : std::to_string(digit);
    }
    ShowLabelPair(soru.get(), soru_arapca.get());
    if (Text* t = soru.get()) t->text(words);
    if (RichText* t = soru_arapca.get()) t->text(words);
    // The keys change places, so a hand that remembers where it tapped gains nothing.
    std::vector<std::size_t> order(yerler.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    // Shuffles from the end: each step swaps the last open position with a random one at or before
    // it, so every place is used once and no two keys land on the same one.
    for (std::size_t i = order.size(); i > 1; --i) std::swap(order[i - 1], order[static_cast<std::size_t>(Random::Range(0, static_cast<int>(i)))]);
    for (std::size_t k = 0; k < tuslar.size() && k < order.size(); ++k)
        if (Object* key = tuslar[k].get()) key->GetComponent<RectTransform>()->anchoredPosition(yerler[order[k]]);
    ShowProgress();
}

void ParentGate::ShowProgress() {
    for (std::size_t i = 0; i < noktalar.size(); ++i)
        if (Object* dot = noktalar[i].get()) dot->SetActive(static_cast<int>(i) < tapped_);
}

void ParentGate::Press(int digit) {
    if (!shown() || answer_.empty()) return;
    if (digit != answer_[static_cast<std::size_t>(tapped_)]) {
        if (++wrong_ >= kWrongAnswersAllowed) {
            Close();
            return;
        }
        NewQuestion();
        return;
    }
    ++tapped_;
    ShowProgress();
    if (tapped_ < kWords) return;
    Close();
    // Taken out before the call, so that a callback which opens the gate again does not have its
    // new callback wiped.
    auto passed = std::move(passed_);
    passed_ = nullptr;
    if (passed) passed();
}

}  // namespace yapboz
