#pragma once
// A button: click actions run in the order they were added when a press is released over it.
// While held it draws smaller (pressedScale); when not interactable it draws greyed out
// (disabledTint) and its clicks do nothing, but it still keeps presses from the world behind it.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Button : public Component {
public:
    bool interactable = true;
    float pressedScale = 0.92f;
    Color disabledTint{0.62f, 0.62f, 0.62f, 0.6f};

    void AddClick(std::function<void()> action) { onClick_.push_back(std::move(action)); }
    void ClearClicks() { onClick_.clear(); }
    // Runs every action; one that throws is logged and the rest still run.
    void Click();
    bool pressed() const { return pressed_; }

    void OnMouseDown() override;
    void OnMouseUp() override;
    void OnMouseUpAsButton() override;
    void OnDisable() override { pressed_ = false; }

private:
    std::vector<std::function<void()>> onClick_;
    bool pressed_ = false;
};

}  // namespace engine
