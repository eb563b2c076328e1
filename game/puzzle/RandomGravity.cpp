/*
 * Varies size and lift once, in Start, and keeps the added body in rb.
 */
#include "game/puzzle/RandomGravity.h"

#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider2D.h"

namespace yapboz {
using namespace engine;

void RandomGravity::Start() {
    float r = Random::Range(-0.05f, 0.05f);
    Vec3 s = transform().localScale();
    transform().localScale({s.x + r, s.y + r, 0});

    auto* body = gameObject().AddComponent<Rigidbody2D>();
    body->mass = 10;
    body->angularDrag = 0.05f;
    body->drag = 0.8f;
    // The range holds the weaker lift first, so the entries are swapped to pass the lower bound,
    // -0.9 by default, before -0.65.
    body->gravityScale = Random::Range(gravity_range[1], gravity_range[0]);
    rb = body;

    if (collider_ekle) gameObject().AddComponent<BoxCollider2D>()->isTrigger = true;
}

}  // namespace yapboz
