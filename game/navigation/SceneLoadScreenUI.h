#pragma once
// The loading screen's caption: the word for loading in the current language, followed at once
// by every language change. Arabic shows its own rich-text caption, written in the page.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace yapboz {

class SceneLoadScreenUI : public engine::Component {
public:
    engine::Ref<engine::Text> yukleniyor_text;
    engine::Ref<engine::RichText> yukleniyor_text_arapca;

    void Start() override;

private:
    void TextUpdate();
};

}  // namespace yapboz
