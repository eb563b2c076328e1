#pragma once
// The button in a puzzle scene that leads back to its category's page, dropping the puzzle from
// the scene history on the way.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "game/common/YapbozTur.h"

namespace yapboz {

class AnaSayfaButton : public engine::Component {
public:
    engine::Ref<engine::Button> buton;
    YapbozTurleri yapbozTur = YapbozTurleri::None;

    // The click that leads to the page scene `name`; reacts only for the three category pages.
    std::function<void()> LoadSceneAct(std::string name);

    void Start() override;

private:
    engine::Routine SayfayaDon(std::string name);
};

}  // namespace yapboz
