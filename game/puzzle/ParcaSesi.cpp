#include "game/puzzle/ParcaSesi.h"

#include "game/puzzle/DragKod.h"
#include "game/puzzle/Yapisma.h"

namespace yapboz {

// Watches the piece's drag state rather than taking part in it, so the drag stays as it is.
void ParcaSesi::Update() {
    const DragKod* drag = GetComponent<DragKod>();
    const bool held = drag && drag->enabled() && drag->dragging;
    if (held && !wasHeld_ && alma) alma->Play();
    const bool snapped = !GetComponent<Yapisma>() || !drag || !drag->enabled();
    if (!held && wasHeld_ && !snapped && !drag->settling() && birakma) birakma->Play();
    wasHeld_ = held;
}

}  // namespace yapboz
