/*
 * Turns a press into one run of PuzzleComplete's HayvanTikla; hayvan_tiklandi, which that routine
 * clears at its end, makes presses in between do nothing.
 */
#include "game/puzzle/OnMouseAdding.h"

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "game/puzzle/PuzzleComplete.h"

namespace yapboz {
using namespace engine;

void OnMouseAdding::OnMouseDown() {
    Camera* camera = Camera::main();
    Ref<PuzzleComplete> pc = camera ? camera->GetComponent<PuzzleComplete>() : nullptr;
    if (pc->hayvan_tiklandi) return;
    pc->hayvan_tiklandi = true;
    StartCoroutine(pc->HayvanTikla());
}

}  // namespace yapboz
