#pragma once
// The figure name key of the open puzzle (`yapbozAdi`, such as "aslan"), as the puzzle scene's
// completion controller on the main camera offers it to rooms that may not depend on puzzle play.
// That controller derives from this as well as from engine::Component, so
// `GetComponent<YapbozAdiKaynagi>()` on the main camera's object finds it.
#include <string>

namespace yapboz {

class YapbozAdiKaynagi {
public:
    virtual ~YapbozAdiKaynagi() = default;
    virtual std::string YapbozAdi() const = 0;
};

}  // namespace yapboz
