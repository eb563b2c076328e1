#include "game/puzzle/DragKod.h"

#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "game/puzzle/MainCameraComponents.h"
#include "game/puzzle/Yapisma.h"

namespace yapboz {
using namespace engine;

namespace {
bool Differs(Vec3 a, Vec3 b) { return !SamePosition(a, b); }
// A piece that still has not snapped by then (its place moved, snapping was switched off) goes
// home as any other piece let go.
constexpr float kSettleLimitSeconds = 0.5f;
}  // namespace

void DragKod::Start() {
    gameobject_sprite = GetComponent<SpriteRenderer>();
    Object* shadow = gameObject().GetChild(0);
    child_sprite = shadow ? shadow->GetComponent<SpriteRenderer>() : nullptr;
    transformScale = transform().localScale();
    newScale = {transformScale.x * 120 / 100, transformScale.y * 120 / 100};
    layer = gameobject_sprite->sortingOrder;
    golge_layer = child_sprite->sortingOrder;
    transformFirstPos = transform().position().xy();
}

Vec2 DragKod::PointerWorld() const {
    Camera* cam = Camera::main();
    if (!cam) return Input::mousePosition().xy();
    return cam->ScreenToWorldPoint(Input::mousePosition()).xy();
}

// Home moved by the pointer's travel since the press: where the held piece is heading.
Vec2 DragKod::PointerTarget() const { return transformFirstPos - (mouseFirstPos - PointerWorld()); }

bool DragKod::WithinSnappingReach(Vec2 at) const {
    const auto* snap = GetComponent<Yapisma>();
    const MainCameraComponents* controller = MainCameraController();
    if (!snap || !snap->enabled() || !snap->backTransform || !controller) return false;
    return (at - snap->backTransform->transform().position().xy()).magnitude() < controller->yapisma_distance;
}

void DragKod::OnMouseDown() {
    dragging = true;
    settling_ = false;
    gameobject_sprite->sortingOrder = kHeldLayer;
    child_sprite->sortingOrder = kHeldShadowLayer;
    mouseFirstPos = PointerWorld();
}

void DragKod::OnMouseUp() {
    if (dragging && WithinSnappingReach(PointerTarget())) {
        settling_ = true;
        settleTarget_ = PointerTarget();
        settleSeconds_ = 0;
    }
    dragging = false;
}

void DragKod::Update() {
    const float sdt = Time::smoothDeltaTime();
    Transform& t = transform();
    const Vec3 home(transformFirstPos.x, transformFirstPos.y, 0);
    if (settling_ && !dragging) {
        settleSeconds_ += Time::deltaTime();
        if (settleSeconds_ > kSettleLimitSeconds) settling_ = false;
    }
    if (dragging || settling_) {
        // Measured from home, not from where the piece was pressed, so a piece caught on its way
        // home eases toward home plus the pointer's travel.
        const Vec2 target = dragging ? PointerTarget() : settleTarget_;
        const float f = Clamp01(damping * sdt);
        const Vec3 p = t.position();
        const Vec3 next{p.x + (target.x - p.x) * f, p.y + (target.y - p.y) * f, 0};
        // A pointer far outside any screen must not carry the piece to where positions stop being
        // numbers: it could never come home or snap again.
        if (std::isfinite(next.x) && std::isfinite(next.y)) t.position(next);
        const float fs = Clamp01(scaleDamping * sdt);
        const Vec3 s = t.localScale();
        t.localScale({s.x + (newScale.x - s.x) * fs, s.y + (newScale.y - s.y) * fs, 0});
    } else if (Differs(t.localScale(), transformScale) || Differs(t.position(), home)) {
        // Written scales have depth 0 and transformScale keeps the recorded depth, so after the
        // first drag this branch runs every frame; at home it moves nothing.
        const float fs = Clamp01(scaleDamping * sdt);
        const Vec3 s = t.localScale();
        t.localScale({s.x + (transformScale.x - s.x) * fs, s.y + (transformScale.y - s.y) * fs, 0});
        t.position(MoveTowards(t.position(), home, geriDonusDamping * sdt));
    }
    if (!dragging && !settling_ && (t.position().xy() - transformFirstPos).sqrMagnitude() < kPositionEpsilonSqr &&
        gameobject_sprite->sortingOrder != layer) {
        gameobject_sprite->sortingOrder = layer;
        child_sprite->sortingOrder = golge_layer;
    }
}

}  // namespace yapboz
