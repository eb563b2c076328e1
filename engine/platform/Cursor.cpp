/*
 * Holds the last cursor request in one process-wide record. Setting replaces picture, hotspot and
 * mode together, resetting lets go of the picture and restores the defaults, and no system cursor
 * is touched here.
 */
#include "engine/platform/Cursor.h"

namespace engine {
namespace {
struct CursorState {
    std::shared_ptr<Sprite> texture;
    Vec2 hotspot{};
    CursorMode mode = CursorMode::Auto;
};
CursorState cursorState;
}  // namespace

void Cursor::SetCursor(std::shared_ptr<Sprite> texture, Vec2 hotspot, CursorMode mode) { cursorState = CursorState{std::move(texture), hotspot, mode}; }
const std::shared_ptr<Sprite>& Cursor::texture() { return cursorState.texture; }
Vec2 Cursor::hotspot() { return cursorState.hotspot; }
CursorMode Cursor::mode() { return cursorState.mode; }
void Cursor::Reset() { cursorState = CursorState{}; }

}  // namespace engine
