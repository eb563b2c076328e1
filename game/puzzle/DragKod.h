#pragma once
// Lets the child pick up one puzzle piece, drag it with a soft follow and a slight enlargement,
// and sends it back home (its scattered position) when it is let go anywhere else. A piece let go
// with the finger within snapping reach of its place goes on to the finger's spot, so it snaps
// even though the soft follow had left it a little behind. Starts disabled; scattering enables it
// once every piece has arrived, so home is the scattered spot.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"

namespace yapboz {

class DragKod : public engine::Component {
public:
    bool dragging = false;
    float damping = 6.0f;
    float scaleDamping = 18.0f;
    engine::Vec2 mouseFirstPos{};
    engine::Vec2 transformFirstPos{};
    engine::Vec3 transformScale{};
    float geriDonusDamping = 20.0f;
    int layer = 0;
    int golge_layer = 0;
    engine::Vec2 newScale{};
    engine::Ref<engine::SpriteRenderer> gameobject_sprite;
    engine::Ref<engine::SpriteRenderer> child_sprite;

    // Drawn above every other piece while held.
    static constexpr int kHeldLayer = 100;
    static constexpr int kHeldShadowLayer = 99;

    // Let go near its place and still on its way there.
    bool settling() const { return settling_; }

    void Start() override;
    void OnMouseDown() override;
    void OnMouseUp() override;
    void Update() override;

private:
    engine::Vec2 PointerWorld() const;
    engine::Vec2 PointerTarget() const;
    bool WithinSnappingReach(engine::Vec2 at) const;

    // Let go near its place: following on to where the finger was lifted.
    bool settling_ = false;
    engine::Vec2 settleTarget_{};
    float settleSeconds_ = 0;
};

}  // namespace yapboz
