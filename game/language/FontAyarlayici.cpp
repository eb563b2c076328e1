#include "game/language/FontAyarlayici.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/io/Resources.h"
#include "engine/scene/SceneManager.h"
#include "game/common/SingleInstance.h"
#include "game/language/Diller.h"
#include "game/puzzle/MainCameraComponents.h"

namespace yapboz {
using namespace engine;

const std::string& FontAyarlayici::FontFor(Language language) const {
    switch (language) {
    case Language::Chinese: return cince;
    case Language::Hindi: return hintce;
    case Language::Arabic: return arapca;
    default: return normal;
    }
}

void FontAyarlayici::Awake() { KeepSingleInstance(instance, this); }

void FontAyarlayici::OnSceneLoaded(const Scene& /*scene*/) {
    if (MainCameraComponents::IsPageScene()) {
        // The last puzzle's label went away with its scene; nothing is left to hold on to.
        tmp.reset();
        return;
    }
    Object* etiket = Object::Find(kEtiketAdi);
    if (!etiket) return;
    tmp = etiket->GetComponent<RichText>();
    if (!tmp) return;
    // A missing asset leaves the label without a font, which the label draws as best it can.
    tmp->font(Resources::LoadFont("Fonts/" + FontFor(Diller::language)));
    if (Diller::language == Language::Arabic) tmp->isRightToLeftText(true);
}

}  // namespace yapboz
