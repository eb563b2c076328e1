#pragma once
// The game's name, written the same in every language: the home page's title, the credits and
// the house advertisement's footer.

namespace yapboz {

inline constexpr const char* kGameName = "Yapboz";

}  // namespace yapboz
