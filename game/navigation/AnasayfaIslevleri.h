#pragma once
// The home page's three category buttons: each sets the current category, shows the loading
// screen and loads the category's page.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "game/common/YapbozTur.h"

namespace yapboz {

class AnasayfaIslevleri : public engine::Component {
public:
    engine::Ref<engine::Button> open_animals_homepage;
    engine::Ref<engine::Button> open_professions_homepage;
    engine::Ref<engine::Button> open_fruits_homepage;

    void OpenScene(const std::string& sceneName, YapbozTurleri yapbozTuru);

    void Start() override;

private:
    engine::Routine KategoriAc(std::string sceneName, YapbozTurleri yapbozTuru);
};

}  // namespace yapboz
