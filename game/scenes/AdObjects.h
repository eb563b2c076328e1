#pragma once
// The advertising room as scene content: the run-long object carrying Reklamlar, with its unit
// ids from the resource "config", and what the house interstitial shows.
#include "engine/platform/HouseAdvertising.h"

namespace yapboz {

inline constexpr const char* kReklamlarObject = "reklamlar";
inline constexpr const char* kTestIdKey = "tam_ekran_ad_test_id";
inline constexpr const char* kRealIdKey = "tam_ekran_ad_real_id";
// The advertisement's words, keys of the interface file.
inline constexpr const char* kBadgeKey = "reklametiketi";
inline constexpr const char* kHeadlineKey = "reklambasligi";

// Creates the object with Reklamlar in the scene being built.
void CreateRunLongAdObjects();
// What Reklamlar's `test` is set to on the objects made from now on (--ads-test).
void UseTestAds(bool test);

// The house advertisement as it should look now: the game's own puzzles from categories other
// than the current one, marked and worded in the current language.
engine::HouseAdContent HouseAdContentNow();

}  // namespace yapboz
