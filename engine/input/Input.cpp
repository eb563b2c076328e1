/*
 * Collects raw pointer and key events in a queue and turns them into per-frame state. The Queue
 * methods only append; BeginFrame clears the last frame's edges, then applies events in order,
 * while held state carries over. Key capture and ConsumeKeyDown bypass the queue and act at once.
 */
#include "engine/input/Input.h"

#include <cmath>

namespace engine {
namespace {
enum class Kind { Move, Down, Up, Cancel, KeyDown, KeyUp };
struct RawEvent {
    Kind kind;
    Vec2 pos;
    KeyCode key = KeyCode::Escape;
};
struct InputState {
    std::deque<RawEvent> queue;
    Vec2 pos;
    bool held = false, down = false, up = false, cancelled = false;
    // One slot for each KeyCode; a new key needs larger arrays and a matching reset in BeginFrame.
    bool keyHeld[2] = {false, false};
    bool keyDown[2] = {false, false};
    bool captured = false;
};
InputState inputState;
int K(KeyCode k) { return static_cast<int>(k); }
}  // namespace

Vec3 Input::mousePosition() { return {inputState.pos.x, inputState.pos.y, 0}; }
bool Input::GetMouseButtonDown(int b) { return b == 0 && inputState.down; }
bool Input::GetMouseButton(int b) { return b == 0 && inputState.held; }
bool Input::GetMouseButtonUp(int b) { return b == 0 && inputState.up; }
// Capture hides keys only on reading. Their state is still tracked, so a key held down when
// capture ends reads as held.
bool Input::GetKeyDown(KeyCode k) { return !inputState.captured && inputState.keyDown[K(k)]; }
bool Input::GetKey(KeyCode k) { return !inputState.captured && inputState.keyHeld[K(k)]; }

void Input::captureKeys(bool captured) { inputState.captured = captured; }
bool Input::keysCaptured() { return inputState.captured; }
bool Input::ConsumeKeyDown(KeyCode k) {
    bool down = inputState.keyDown[K(k)];
    inputState.keyDown[K(k)] = false;
    return down;
}

// A pointer position that is not a number says nothing about where the finger is; the last good
// one stands.
static Vec2 Finite(Vec2 s) { return std::isfinite(s.x) && std::isfinite(s.y) ? s : inputState.pos; }
void Input::QueuePointerMove(Vec2 s) {
    if (std::isfinite(s.x) && std::isfinite(s.y)) inputState.queue.push_back({Kind::Move, s});
}
// A bad position drops a move but not a press or release, as losing one would leave the held state
// wrong.
void Input::QueuePointerDown(Vec2 s) { inputState.queue.push_back({Kind::Down, Finite(s)}); }
void Input::QueuePointerUp(Vec2 s) { inputState.queue.push_back({Kind::Up, Finite(s)}); }
void Input::QueuePointerCancel() { inputState.queue.push_back({Kind::Cancel, {}}); }
bool Input::GetMouseButtonCancelled() { return inputState.up && inputState.cancelled; }
void Input::QueueKeyDown(KeyCode k) { inputState.queue.push_back({Kind::KeyDown, {}, k}); }
void Input::QueueKeyUp(KeyCode k) { inputState.queue.push_back({Kind::KeyUp, {}, k}); }
bool Input::HasQueuedEvents() { return !inputState.queue.empty(); }

void Input::BeginFrame() {
    inputState.down = inputState.up = inputState.cancelled = false;
    inputState.keyDown[0] = inputState.keyDown[1] = false;
    bool transition = false;
    while (!inputState.queue.empty()) {
        RawEvent e = inputState.queue.front();
        bool isPointerTransition = e.kind == Kind::Down || e.kind == Kind::Up || e.kind == Kind::Cancel;
        // Everything behind it waits too, which keeps the order. For Down, Move, Up the first
        // frame applies Down and Move, the second Up.
        if (isPointerTransition && transition) break;  // keep it for the next frame
        inputState.queue.pop_front();
        switch (e.kind) {
        case Kind::Move: inputState.pos = e.pos; break;
        case Kind::Down:
            inputState.pos = e.pos;
            // A second Down while held moves the pointer but raises no edge and does not use up
            // the frame's one transition.
            if (!inputState.held) { inputState.held = true; inputState.down = true; transition = true; }
            break;
        case Kind::Up:
            inputState.pos = e.pos;
            if (inputState.held) { inputState.held = false; inputState.up = true; transition = true; }
            break;
        case Kind::Cancel:
            // The position stays, since a cancel carries none. Setting up as well lets code that
            // watches only for releases see one.
            if (inputState.held) { inputState.held = false; inputState.up = true; inputState.cancelled = true; transition = true; }
            break;
        case Kind::KeyDown:
            // Key repeat while held raises no new edge. A press and release in the same frame
            // leave keyDown true and keyHeld false.
            if (!inputState.keyHeld[K(e.key)]) inputState.keyDown[K(e.key)] = true;
            inputState.keyHeld[K(e.key)] = true;
            break;
        case Kind::KeyUp: inputState.keyHeld[K(e.key)] = false; break;
        }
    }
}

// Also drops queued events and ends key capture.
void Input::Reset() { inputState = InputState{}; }

}  // namespace engine
