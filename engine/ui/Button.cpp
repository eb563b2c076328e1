#include "engine/ui/Button.h"

#include "engine/core/Engine.h"

namespace engine {

void Button::Click() {
    if (!interactable) return;
    auto actions = onClick_;  // an action may add or clear clicks
    for (auto& a : actions) Engine::Current().Guard(this, "click", [&] { a(); });
}

void Button::OnMouseDown() { pressed_ = interactable; }
void Button::OnMouseUp() { pressed_ = false; }
void Button::OnMouseUpAsButton() { Click(); }

}  // namespace engine
