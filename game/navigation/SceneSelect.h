#pragma once
// A puzzle button of a category page: opens the puzzle scene it names.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

namespace yapboz {

class SceneSelect : public engine::Component {
public:
    engine::Ref<engine::Button> buton;
    std::string sahne_adi;

    void OpenScene(const std::string& scene_name);

    void Start() override;
};

}  // namespace yapboz
