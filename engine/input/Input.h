#pragma once
// Pointer (mouse or first finger) and keys as the game reads them in a frame. Screen coordinates
// are pixels with the origin at the bottom left. Back ends and automation queue raw events; the
// frame's first phase turns them into this frame's state.
#include <deque>

#include "engine/core/Math.h"

namespace engine {

enum class KeyCode { Escape, Space };

class Input {
public:
    static Vec3 mousePosition();
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);
    static bool GetKeyDown(KeyCode key);
    static bool GetKey(KeyCode key);

    // While a platform overlay (a full-screen advertisement) is up it has the keys to itself, as
    // on a phone: the game reads no key then.
    static void captureKeys(bool captured);
    static bool keysCaptured();
    // For that overlay: whether the key went down this frame, whoever has the keys; nobody else
    // sees that press afterwards.
    static bool ConsumeKeyDown(KeyCode key);

    // Back end and automation side.
    static void QueuePointerMove(Vec2 screen);
    static void QueuePointerDown(Vec2 screen);
    static void QueuePointerUp(Vec2 screen);
    // Lets the held press go without a click where the pointer is (a finger that another one
    // took over from): the release reaches the pressed object, never as a tap.
    static void QueuePointerCancel();
    // Whether this frame's release was such a cancel.
    static bool GetMouseButtonCancelled();
    static void QueueKeyDown(KeyCode key);
    static void QueueKeyUp(KeyCode key);
    static bool HasQueuedEvents();
    // Applies queued moves and at most one press or release, so a quick tap spans two frames.
    static void BeginFrame();
    static void Reset();
};

}  // namespace engine
