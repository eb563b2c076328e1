#pragma once
// The parent gate in front of adding and removing photos: four numbers written as words in the
// game's language ("yedi iki dokuz bir") to be tapped in order on nine digit keys laid out anew
// each time. A child who cannot read passes it by chance about once in 2,000 tries even tapping
// only keys; a wrong key is a wrong answer and brings new words, the third closes the gate, and a
// tap beside the card closes it too.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace yapboz {

class ParentGate : public engine::Component {
public:
    static constexpr int kWords = 4;
    static constexpr int kWrongAnswersAllowed = 3;

    engine::Ref<engine::Object> panel;
    engine::Ref<engine::Text> soru;
    engine::Ref<engine::RichText> soru_arapca;
    std::vector<engine::Ref<engine::Object>> tuslar;   // the keys of the digits 1..9, in that order
    std::vector<engine::Vec2> yerler;                  // the nine places the keys are laid out on
    std::vector<engine::Ref<engine::Object>> noktalar; // one dot per word tapped so far

    // Opens the gate with a new question; `passed` runs once it is answered.
    void Open(std::function<void()> passed);
    void Close();
    bool shown() const;
    void Press(int digit);
    // The digits the question asks for, in order (tests).
    const std::vector<int>& answer() const { return answer_; }
    int progress() const { return tapped_; }

private:
    void NewQuestion();
    void ShowProgress();

    std::vector<int> answer_;
    int tapped_ = 0;
    int wrong_ = 0;
    std::function<void()> passed_;
};

}  // namespace yapboz
