/*
 * Measures the piece's distance to its marker each frame and starts Snapping once, on the first
 * frame that is close enough. Start caches the marker's position, so a marker moved later is not
 * followed, and the piece's scale, which Snapping restores. Snapping contains no waits: it runs
 * through in one go and ends by removing the component.
 */
#include "game/puzzle/Yapisma.h"

#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/puzzle/DragKod.h"

namespace yapboz {
using namespace engine;

void Yapisma::Start() {
    transformScale = transform().localScale();
    SnappingSound = LoadTemplate("Prefabs/SnappingSound");
    main_cam_comp = MainCameraController();
    backVector = backTransform->transform().position().xy();
}

void Yapisma::Update() {
    const float distance = (transform().position().xy() - backVector).magnitude();
    if (distance < main_cam_comp->yapisma_distance && !snappingStarted_) {
        snappingStarted_ = true;
        snapping = StartCoroutine(Snapping());
    }
}

Routine Yapisma::Snapping() {
    Object& piece = gameObject();
    transform().localScale(transformScale);
    Destroy(GetComponent<BoxCollider2D>());
    GetComponent<SpriteRenderer>()->sortingOrder = kPlacedLayer;
    // Loops over a copy, since destroying children may change the piece's own list.
    for (Object* child : std::vector<Object*>(piece.children())) Destroy(child);
    if (auto* drag = GetComponent<DragKod>()) drag->enabled(false);
    transform().position({backVector.x, backVector.y, 0});
    Instantiate(main_cam_comp->yildiz_particle, transform().position(), 0);
    Instantiate(SnappingSound);
    // For the last piece the completion sequence starts inside this assignment, in this frame.
    main_cam_comp->ParcaSayisi(main_cam_comp->ParcaSayisi() - 1);
    Destroy(this);
    co_return;
}

}  // namespace yapboz
