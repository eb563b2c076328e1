#pragma once
// A button: click actions run in the order they were added when a press is released over it.
#include <functional>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class Button : public Component {
public:
    bool interactable = true;

    void AddClick(std::function<void()> action) { onClick_.push_back(std::move(action)); }
    void ClearClicks() { onClick_.clear(); }
    // Runs every action; one that throws is logged and the rest still run.
    void Click();
    bool pressed() const { return pressed_; }

    void OnMouseDown() override;
    void OnMouseUp() override;
    void OnMouseUpAsButton() override;

private:
    std::vector<std::function<void()>> onClick_;
    bool pressed_ = false;
};

}  // namespace engine
