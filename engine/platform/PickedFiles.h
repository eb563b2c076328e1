#pragma once
// Files the player hands the game from outside it: dropped onto the window (desktop), chosen in
// the page's file picker (browser) or in the system picker (Android, through its bridge). They
// wait here until the game takes them, one a frame at most.
#include <optional>
#include <string>

namespace engine {

class PickedFiles {
public:
    // Back ends: a file arrived.
    static void Deliver(const std::string& path);
    // The oldest file not yet taken, or none.
    static std::optional<std::string> Take();
    // Asks the platform to let the player choose a picture; false where it has no picker of its
    // own (the desktop, whose files are dropped onto the window).
    static bool ChoosePicture();
    static void Reset();
};

}  // namespace engine
