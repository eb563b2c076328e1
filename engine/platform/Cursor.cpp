#include "engine/platform/Cursor.h"

namespace engine {
namespace {
struct State {
    std::shared_ptr<Sprite> texture;
    Vec2 hotspot{};
    CursorMode mode = CursorMode::Auto;
};
State g;
}  // namespace

void Cursor::SetCursor(std::shared_ptr<Sprite> texture, Vec2 hotspot, CursorMode mode) { g = State{std::move(texture), hotspot, mode}; }
const std::shared_ptr<Sprite>& Cursor::texture() { return g.texture; }
Vec2 Cursor::hotspot() { return g.hotspot; }
CursorMode Cursor::mode() { return g.mode; }
void Cursor::Reset() { g = State{}; }

}  // namespace engine
