#pragma once
// Localized labels come in pairs: a plain label for every language but Arabic and a rich-text one
// for Arabic. Shows the member that fits the current language and hides the other; either may be
// missing.
namespace engine {
class Text;
}

namespace yapboz {

// Whether the current language draws its labels with the rich-text member.
bool ArabicLabels();
void ShowLabelPair(engine::Text* plain, engine::Text* arabic);

}  // namespace yapboz
