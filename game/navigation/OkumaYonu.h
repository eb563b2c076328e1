#pragma once
// Lays a page out in its reading direction. In Arabic, read from right to left, the given
// elements take their mirrored places about the middle of their parents (the first card on the
// right), the pictures that point a way show their mirrored twins, and the page strip runs the
// other way (the next page comes from the left). Follows language changes.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "game/navigation/Swiping.h"

namespace yapboz {

class OkumaYonu : public engine::Component {
public:
    // A picture pointing one way, and its twin pointing the other.
    struct YonluResim {
        engine::Ref<engine::UIImage> resim;
        std::shared_ptr<engine::Sprite> soldanSaga;
        std::shared_ptr<engine::Sprite> sagdanSola;
    };

    std::vector<engine::Ref<engine::RectTransform>> aynalananlar;  // laid out left to right, built so
    std::vector<YonluResim> yonluResimler;
    engine::Ref<Swiping> swiping;

    // Whether the current language reads from right to left.
    static bool SagdanSola();
    // Lays everything out for the current language.
    void Uygula();

    void Awake() override;
    void OnDestroy() override;

private:
    bool sagdanSola_ = false;  // the direction the elements are laid out in now
    engine::EventHandle dilAboneligi_ = 0;
};

}  // namespace yapboz
