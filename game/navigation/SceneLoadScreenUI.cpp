#include "game/navigation/SceneLoadScreenUI.h"

#include "engine/core/Object.h"
#include "game/language/Diller.h"
#include "game/language/LabelPair.h"

namespace yapboz {
using namespace engine;

void SceneLoadScreenUI::Start() {
    TextUpdate();
    // The screen lives for the run; a copy that went away simply finds nothing to update.
    Ref<SceneLoadScreenUI> self = this;
    Diller::SubscribeDilCahnged([self] {
        if (SceneLoadScreenUI* ui = self.get()) ui->TextUpdate();
    });
}

void SceneLoadScreenUI::TextUpdate() {
    ShowLabelPair(yukleniyor_text.get(), yukleniyor_text_arapca.get());
    yukleniyor_text->text(Diller::ui_dict.at("yukleniyor") + "...");
}

}  // namespace yapboz
