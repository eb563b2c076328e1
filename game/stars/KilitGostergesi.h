#pragma once
// What a lock panel shows of the child's own stars against the price: bars of stars filling up
// to the price with the count beside them, and an open button that plainly works only when the
// stars are enough (grey, its lock closed, otherwise). It follows the count, the price and the
// reading direction (a bar fills from the right in Arabic) while the panel shows.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"

namespace yapboz {

class KilitGostergesi : public engine::Component {
public:
    static constexpr engine::Color kAcilir{0.3f, 0.72f, 0.3f, 1};
    static constexpr engine::Color kAcilmaz{0.66f, 0.66f, 0.7f, 1};

    std::function<int()> fiyat;  // the price of the puzzle the panel is about now
    std::vector<engine::Ref<engine::RectTransform>> dolgular;  // the stars' part of each bar
    std::vector<engine::Ref<engine::Text>> sayilar;            // "stars / price" beside each bar
    engine::Ref<engine::UIImage> acZemin;                      // the open button's face
    engine::Ref<engine::UIImage> acIkon;                       // its lock
    std::shared_ptr<engine::Sprite> acikKilit, kapaliKilit;

    // Whether the child's stars buy the puzzle.
    bool Yeterli() const;

    void Start() override { Update(); }
    void Update() override;

private:
    int yildiz_ = -1, fiyat_ = -1;  // what shows now
    bool sagdanSola_ = false;
};

}  // namespace yapboz
