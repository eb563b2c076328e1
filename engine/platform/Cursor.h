#pragma once
// The mouse cursor's picture. Only a Windows desktop build shows a picture of its own; elsewhere
// the request is kept (for tests) and the system cursor stays.
#include <memory>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace engine {

enum class CursorMode { Auto, ForceSoftware };

class Cursor {
public:
    static void SetCursor(std::shared_ptr<Sprite> texture, Vec2 hotspot, CursorMode mode);
    static const std::shared_ptr<Sprite>& texture();
    static Vec2 hotspot();
    static CursorMode mode();
    static void Reset();
};

}  // namespace engine
