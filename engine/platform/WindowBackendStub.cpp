#include "engine/core/Log.h"
#include "engine/platform/FrameBackend.h"

namespace engine {

// Replaced by the SDL window back end.
std::unique_ptr<FrameBackend> CreateWindowBackend(const WindowOptions&) {
    Log::Warning("no window back end in this build; running headless");
    return nullptr;
}

}  // namespace engine
