#pragma once
// Pointer presses on UI: the topmost element under the pointer that takes presses (a button, or
// an image or label with raycastTarget on) wins, searching the topmost canvas first and, inside
// a canvas, later siblings and children before what they cover. A press on an element inside a
// button goes to the button. The engine asks this before it looks at the world.
#include <optional>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Canvas;
class Engine;
class Object;

// Lays out every active canvas (the frame does this too; call it after changing the screen size).
void LayoutCanvases();
// The object that gets a press at this screen point, or null when no UI element takes it.
Object* PickUi(Vec2 screen);
// Centre of an element's rectangle on screen, when it is on an active canvas.
std::optional<Vec2> UiScreenPosition(Object& object);
// Active objects of a canvas in drawing order: each object before its children, siblings in order.
std::vector<Object*> UiObjectsInDrawOrder(Canvas& canvas);
// Sets engine.uiPicker to PickUi.
void InstallUiPicker(Engine& engine);

}  // namespace engine
