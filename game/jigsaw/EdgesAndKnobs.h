#pragma once
// Stage 3, edges and knobs: every inner edge between two pieces long enough for one gets a knob
// of the classic shape (a shoulder, a pinched neck, a round head), wholly inside the sticker and
// inside the piece it reaches into; edges along the sticker's outline are the outline.
#include <cstdint>
#include <vector>

#include "game/jigsaw/Division.h"

namespace yapboz {

struct KnobOptions {
    // Depth as a share of an even piece's side (the square root of its area).
    float size = 0.24f;
    // Random spread of the head's place along the edge (share of the depth) and of the depth.
    float shiftJitter = 0.12f;
    float sizeJitter = 0.10f;
    // Cells kept between a knob and the sticker's outline, or another knob.
    float clearance = 1.5f;
};

struct Knob {
    int owner = 0;                  // the piece it belongs to
    int into = 0;                   // the piece it reaches into
    std::vector<PlanPoint> outline; // closed, in cells: the head's curve and the edge under it
};

// The same division and seed give the same knobs.
std::vector<Knob> PlaceKnobs(const Sticker& sticker, const Division& division, std::uint32_t seed,
                             const KnobOptions& options = {});

}  // namespace yapboz
