#pragma once
// Buying a puzzle with stars: the puzzle is stored as unlocked and the price taken from the star
// count, and both reach the disk in one write, so a game killed at any moment has either both
// changed or neither.
#include <functional>
#include <string>

namespace yapboz {

// Stores `kilitAdi` as unlocked, runs `arada` (what the screen shows between the two), takes
// `fiyat` from PlayerStats' count (announcing it) and saves the count.
void KilidiAc(const std::string& kilitAdi, int fiyat, const std::function<void()>& arada = {});

}  // namespace yapboz
