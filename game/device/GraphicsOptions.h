#pragma once
// One quality button of the settings panel: choosing it sets the engine's quality level, stores
// it under "graphic" and shows its tick. The copy with main_camera_comp restores the stored level
// when its scene starts.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Object;
}

namespace yapboz {

class GraphicsOptions : public engine::Component {
public:
    enum class Graphics { low = 0, medium = 1, high = 2, ultra = 3 };
    static inline const char* kKey = "graphic";

    Graphics graphic = Graphics::low;
    std::vector<engine::Ref<engine::Object>> tikler;  // one per level, low first
    bool main_camera_comp = false;

    // Bound to the quality button.
    void Graphic();
    void EnableTik();

    void Start() override;
};

}  // namespace yapboz
