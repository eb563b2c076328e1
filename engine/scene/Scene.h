#pragma once
#include <string>

namespace engine {

// One loaded scene as the notifications describe it.
struct Scene {
    std::string name;
    int handle = 0;  // 0: no scene
    bool IsValid() const { return handle != 0; }
};

}  // namespace engine
