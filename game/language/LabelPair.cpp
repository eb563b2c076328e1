/*
 * Switches both members of a label pair from one language test, so the call activates at most one
 * of them.
 */
#include "game/language/LabelPair.h"

#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "game/language/Diller.h"

namespace yapboz {

bool ArabicLabels() { return Diller::language == Language::Arabic; }

void ShowLabelPair(engine::Text* plain, engine::Text* arabic) {
    const bool arapca = ArabicLabels();
    if (plain) plain->gameObject().SetActive(!arapca);
    if (arabic) arabic->gameObject().SetActive(arapca);
}

}  // namespace yapboz
