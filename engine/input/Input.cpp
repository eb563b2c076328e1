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
struct State {
    std::deque<RawEvent> queue;
    Vec2 pos;
    bool held = false, down = false, up = false, cancelled = false;
    bool keyHeld[2] = {false, false};
    bool keyDown[2] = {false, false};
    bool captured = false;
};
State g;
int K(KeyCode k) { return static_cast<int>(k); }
}  // namespace

Vec3 Input::mousePosition() { return {g.pos.x, g.pos.y, 0}; }
bool Input::GetMouseButtonDown(int b) { return b == 0 && g.down; }
bool Input::GetMouseButton(int b) { return b == 0 && g.held; }
bool Input::GetMouseButtonUp(int b) { return b == 0 && g.up; }
bool Input::GetKeyDown(KeyCode k) { return !g.captured && g.keyDown[K(k)]; }
bool Input::GetKey(KeyCode k) { return !g.captured && g.keyHeld[K(k)]; }

void Input::captureKeys(bool captured) { g.captured = captured; }
bool Input::keysCaptured() { return g.captured; }
bool Input::ConsumeKeyDown(KeyCode k) {
    bool down = g.keyDown[K(k)];
    g.keyDown[K(k)] = false;
    return down;
}

// A pointer position that is not a number says nothing about where the finger is; the last good
// one stands.
static Vec2 Finite(Vec2 s) { return std::isfinite(s.x) && std::isfinite(s.y) ? s : g.pos; }
void Input::QueuePointerMove(Vec2 s) {
    if (std::isfinite(s.x) && std::isfinite(s.y)) g.queue.push_back({Kind::Move, s});
}
void Input::QueuePointerDown(Vec2 s) { g.queue.push_back({Kind::Down, Finite(s)}); }
void Input::QueuePointerUp(Vec2 s) { g.queue.push_back({Kind::Up, Finite(s)}); }
void Input::QueuePointerCancel() { g.queue.push_back({Kind::Cancel, {}}); }
bool Input::GetMouseButtonCancelled() { return g.up && g.cancelled; }
void Input::QueueKeyDown(KeyCode k) { g.queue.push_back({Kind::KeyDown, {}, k}); }
void Input::QueueKeyUp(KeyCode k) { g.queue.push_back({Kind::KeyUp, {}, k}); }
bool Input::HasQueuedEvents() { return !g.queue.empty(); }

void Input::BeginFrame() {
    g.down = g.up = g.cancelled = false;
    g.keyDown[0] = g.keyDown[1] = false;
    bool transition = false;
    while (!g.queue.empty()) {
        RawEvent e = g.queue.front();
        bool isPointerTransition = e.kind == Kind::Down || e.kind == Kind::Up || e.kind == Kind::Cancel;
        if (isPointerTransition && transition) break;  // keep it for the next frame
        g.queue.pop_front();
        switch (e.kind) {
        case Kind::Move: g.pos = e.pos; break;
        case Kind::Down:
            g.pos = e.pos;
            if (!g.held) { g.held = true; g.down = true; transition = true; }
            break;
        case Kind::Up:
            g.pos = e.pos;
            if (g.held) { g.held = false; g.up = true; transition = true; }
            break;
        case Kind::Cancel:
            if (g.held) { g.held = false; g.up = true; g.cancelled = true; transition = true; }
            break;
        case Kind::KeyDown:
            if (!g.keyHeld[K(e.key)]) g.keyDown[K(e.key)] = true;
            g.keyHeld[K(e.key)] = true;
            break;
        case Kind::KeyUp: g.keyHeld[K(e.key)] = false; break;
        }
    }
}

void Input::Reset() { g = State{}; }

}  // namespace engine
