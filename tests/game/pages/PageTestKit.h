#pragma once
// What the page tests do as a child would: tap a UI element where it shows, open a page.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "engine/ui/UiPicking.h"
#include "game/scenes/GameRegistry.h"

namespace pagetest {

inline void Tap(engine::Engine& e, const std::string& name) {
    engine::Object* o = e.Find(name);
    ASSERT_TRUE(o) << name;
    const engine::Vec2 at = *engine::UiScreenPosition(*o);
    engine::Input::QueuePointerMove(at);
    engine::Input::QueuePointerDown(at);
    e.Frame(1.0f / 60);
    engine::Input::QueuePointerUp(at);
    e.RunFrames(2);
}

inline void Open(engine::Engine& e, const std::string& scene) {
    yapboz::OpenScene(scene);
    e.RunFrames(3);
    ASSERT_EQ(e.activeScene().name, scene);
}

}  // namespace pagetest
