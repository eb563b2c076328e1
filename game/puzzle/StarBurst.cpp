/*
 * Computes each child's pose afresh from age_ every frame, so only the age accumulates, and
 * destroys the object once the lifetime is over.
 */
#include "game/puzzle/StarBurst.h"

#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"

namespace yapboz {
using namespace engine;

namespace {
constexpr float kPi = 3.14159265f;
}

void StarBurst::Update() {
    const float dt = Time::deltaTime();
    age_ += dt;
    const float life = Clamp01(age_ / lifetime);
    const int n = gameObject().childCount();
    for (int i = 0; i < n; ++i) {
        Object* star = gameObject().GetChild(i);
        // Spaces the stars evenly, turned by a quarter of a step: four stars sit at 22.5, 112.5,
        // 202.5 and 292.5 degrees.
        const float angle = 2 * kPi * (static_cast<float>(i) + 0.25f) / static_cast<float>(n);
        // Eases out: fast at first, at rest at the end.
        const float reach = speed * lifetime * 0.5f * (1 - (1 - life) * (1 - life));
        // At half life the defaults give a reach of 0.9 * 0.75 = 0.675 units, out of 0.9 at the
        // end.
        star->transform().localPosition({std::cos(angle) * reach, std::sin(angle) * reach, 0});
        const float s = 1.0f - 0.6f * life;
        star->transform().localScale({s, s, 1});
        star->transform().localRotation(360.0f * life);
        if (auto* sr = star->GetComponent<SpriteRenderer>()) sr->color.a = 1.0f - life * life;
    }
    if (age_ >= lifetime) Destroy(&gameObject());
}

}  // namespace yapboz
