#pragma once
// The interstitial advertisement and the count of next-puzzle openings that decides when it shows.
#include "engine/core/Component.h"

namespace yapboz {

class Reklamlar : public engine::Component {
public:
    static int Sayac() { return sayac; }
    // Every write runs the display rule.
    static void Sayac(int value);

    static void ResetForNewRun() { sayac = 0; }

private:
    static void OnSayacChanged();
    static inline int sayac = 0;  // openings this run; never stored
};

}  // namespace yapboz
