/*
 * Searches for a layout by repeated greedy placement: each attempt puts the pieces down one by one
 * on the cheapest of a finite set of spots, and the attempt with the lowest total penalty is kept.
 * Small random moves then loosen that layout, and a last test decides whether it counts as clear.
 * Half sizes and centre ranges are worked out once, before the search, and shared by all steps.
 * One generator seeded from the input runs through the attempts and then the loosening, so adding,
 * dropping or reordering a draw changes the layout a seed gives.
 */
#include "game/jigsaw/ScatterLayout.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

#include "engine/core/Random.h"

namespace yapboz {
namespace {

using engine::Vec2;

// What to avoid, from worst to mildest. Overlaps are areas; the last two only break ties
// between spots that are equally clear.
constexpr float kButtonWeight = 10000;
constexpr float kCoreWeight = 1000;
constexpr float kPieceWeight = 100;
constexpr float kRimWeight = 20;
constexpr float kBalanceWeight = 1e-2f;
constexpr float kPullWeight = 1e-4f;
// Spots are computed to touch exactly, and float rounding can leave a sliver there. Counting it
// would keep a perfect layout's penalty from reaching exactly 0, which Run relies on to stop
// early.
constexpr float kTouching = 1e-4f;  // overlaps thinner than this are rounding, not overlap
constexpr int kAttempts = 24;
constexpr int kJitterRounds = 4;
constexpr int kJitterTries = 8;
constexpr float kJitterReach = 0.6f;

float Overlap1D(float a0, float a1, float b0, float b1) {
    const float o = std::min(a1, b1) - std::max(a0, b0);
    return o > kTouching ? o : 0.0f;
}

float Overlap(const WorldRect& a, const WorldRect& b) {
    return Overlap1D(a.minX, a.maxX, b.minX, b.maxX) * Overlap1D(a.minY, a.maxY, b.minY, b.maxY);
}

WorldRect Around(Vec2 centre, Vec2 half, float grow = 0) {
    return {centre.x - half.x - grow, centre.y - half.y - grow, centre.x + half.x + grow, centre.y + half.y + grow};
}

// Members are fixed once the constructor ends; the search keeps its state in locals.
class Scatter {
public:
    explicit Scatter(const ScatterInput& input) : in_(input), count_(static_cast<int>(input.sizes.size())) {
        // Slack is held to 0.45 a side, so at least a tenth of the picture remains and core_
        // cannot turn inside out. At 0.1, a picture 10 wide loses 1 on each side and leaves a core
        // 8 wide.
        const float shrinkX = (in_.figure.maxX - in_.figure.minX) * std::clamp(in_.figureSlack, 0.0f, 0.45f);
        const float shrinkY = (in_.figure.maxY - in_.figure.minY) * std::clamp(in_.figureSlack, 0.0f, 0.45f);
        core_ = {in_.figure.minX + shrinkX, in_.figure.minY + shrinkY, in_.figure.maxX - shrinkX,
                 in_.figure.maxY - shrinkY};
        const float margin = std::max(0.0f, in_.buttonMargin);
        for (const WorldRect& b : in_.buttons) keepOff_.push_back({b.minX - margin, b.minY - margin, b.maxX + margin, b.maxY + margin});
        figureMidX_ = (in_.figure.minX + in_.figure.maxX) / 2;
        keepAway_ = 1.5f * std::max(0.0f, in_.snapDistance);
        for (int i = 0; i < count_; ++i) {
            // The half size must be stored before the next two calls, which read half_[i]. A
            // negative size counts as zero.
            half_.push_back({std::max(0.0f, in_.sizes[i].x) / 2, std::max(0.0f, in_.sizes[i].y) / 2});
            low_.push_back(RangeStart(i));
            high_.push_back(RangeEnd(i));
        }
    }

    ScatterResult Run() {
        ScatterResult result;
        if (count_ == 0) return result;
        engine::SplitMix64 random(in_.seed);
        std::vector<Vec2> best;
        float bestPenalty = std::numeric_limits<float>::max();
        for (int attempt = 0; attempt < kAttempts; ++attempt) {
            std::vector<Vec2> layout = Attempt(random, attempt % 2 == 0);
            const float penalty = TotalPenalty(layout, count_);
            if (penalty < bestPenalty) {
                bestPenalty = penalty;
                best = std::move(layout);
            }
            // Penalty areas cannot be negative, so no later attempt can beat 0. The distance from
            // home is not part of the penalty, which is why IsClear tests it separately.
            if (bestPenalty == 0) break;
        }
        Jitter(best, random);
        result.positions = best;
        result.clear = IsClear(best);
        return result;
    }

private:
    // Centres keep the whole piece and the margin inside the view; a piece too big for that is
    // centred.
    Vec2 RangeStart(int i) const {
        Vec2 lo{in_.view.minX + in_.margin + half_[i].x, in_.view.minY + in_.margin + half_[i].y};
        const Vec2 hi{in_.view.maxX - in_.margin - half_[i].x, in_.view.maxY - in_.margin - half_[i].y};
        if (lo.x > hi.x) lo.x = (in_.view.minX + in_.view.maxX) / 2;
        if (lo.y > hi.y) lo.y = (in_.view.minY + in_.view.maxY) / 2;
        return lo;
    }
    // Makes the same test as RangeStart, so an axis too tight for the piece gets the same middle
    // value at both ends. Low then never exceeds high, which std::clamp requires. A piece 2 wide
    // in a view from -10 to 10 with margin 0.3 ranges from -8.7 to 8.7.
    Vec2 RangeEnd(int i) const {
        const Vec2 lo{in_.view.minX + in_.margin + half_[i].x, in_.view.minY + in_.margin + half_[i].y};
        Vec2 hi{in_.view.maxX - in_.margin - half_[i].x, in_.view.maxY - in_.margin - half_[i].y};
        if (lo.x > hi.x) hi.x = (in_.view.minX + in_.view.maxX) / 2;
        if (lo.y > hi.y) hi.y = (in_.view.minY + in_.view.maxY) / 2;
        return hi;
    }

    Vec2 Clamp(int i, Vec2 p) const {
        return {std::clamp(p.x, low_[i].x, high_[i].x), std::clamp(p.y, low_[i].y, high_[i].y)};
    }

    // A piece without a home passes anywhere. With a snap distance of 0.75, the centre must be
    // more than 1.125 away.
    bool FarFromHome(int i, Vec2 p) const {
        if (i >= static_cast<int>(in_.homes.size())) return true;
        return std::hypot(p.x - in_.homes[i].x, p.y - in_.homes[i].y) > keepAway_;
    }

    float OnButtons(const WorldRect& box) const {
        float on = 0;
        for (const WorldRect& k : keepOff_) on += Overlap(box, k);
        return on;
    }

    // What piece i at p costs against the buttons, the picture and the pieces in `others`.
    float Penalty(int i, Vec2 p, const std::vector<Vec2>& layout, const std::vector<int>& others) const {
        const WorldRect box = Around(p, half_[i]);
        const float core = Overlap(box, core_);
        // The core lies inside the figure, so its area is taken off the figure's overlap and only
        // the rim is charged at the rim's weight.
        float cost = kButtonWeight * OnButtons(box) + kCoreWeight * core + kRimWeight * (Overlap(box, in_.figure) - core);
        // Pieces count as touching once they are closer than the spacing.
        const WorldRect spaced = Around(p, half_[i], in_.spacing / 2);
        // Each box grows by half the spacing, so two pieces 0.06 apart with spacing 0.1 overlap by
        // 0.04. During an attempt `others` must hold placed pieces only: the remaining entries of
        // layout are still at the origin.
        for (int j : others)
            if (j != i) cost += kPieceWeight * Overlap(spaced, Around(layout[j], half_[j], in_.spacing / 2));
        return cost;
    }

    float TotalPenalty(const std::vector<Vec2>& layout, int placed) const {
        std::vector<int> all(placed);
        for (int i = 0; i < placed; ++i) all[i] = i;
        float total = 0;
        // Each overlapping pair is counted twice, once from either piece; this is the same for all
        // attempts, so they compare fairly.
        for (int i = 0; i < placed; ++i) total += Penalty(i, layout[i], layout, all);
        return total;
    }

    // Spots where piece i would touch the view's border, the picture, a button's margin or a placed piece.
    std::vector<Vec2> Candidates(int i, const std::vector<Vec2>& layout, const std::vector<int>& placed) const {
        const Vec2 h = half_[i];
        const float gap = in_.spacing;
        // The gaps match the spacing Penalty charges for, so a piece put beside another costs
        // nothing there. Both ends of the range must stay in the two lists, because Attempt's
        // fallback relies on the corners being tried.
        std::vector<float> xs{low_[i].x, high_[i].x, in_.figure.minX - gap - h.x, in_.figure.maxX + gap + h.x,
                              core_.minX - gap - h.x, core_.maxX + gap + h.x, figureMidX_};
        std::vector<float> ys{low_[i].y, high_[i].y, in_.figure.minY - gap - h.y, in_.figure.maxY + gap + h.y,
                              core_.minY - gap - h.y, core_.maxY + gap + h.y, (in_.figure.minY + in_.figure.maxY) / 2};
        // No gap is added here, since these boxes already include the buttons' margin.
        for (const WorldRect& k : keepOff_) {
            xs.push_back(k.maxX + h.x);
            xs.push_back(k.minX - h.x);
            ys.push_back(k.minY - h.y);
            ys.push_back(k.maxY + h.y);
        }
        for (int j : placed) {
            xs.push_back(layout[j].x - half_[j].x - gap - h.x);
            xs.push_back(layout[j].x + half_[j].x + gap + h.x);
            ys.push_back(layout[j].y - half_[j].y - gap - h.y);
            ys.push_back(layout[j].y + half_[j].y + gap + h.y);
        }
        std::vector<Vec2> spots;
        spots.reserve(xs.size() * ys.size());
        // Each x is paired with each y: 2 buttons and 10 placed pieces give 7 + 4 + 20 = 31 values
        // a side, 961 spots. Clamping may create duplicates or push a spot into an overlap; the
        // cost sorts those out.
        for (float x : xs)
            for (float y : ys) spots.push_back(Clamp(i, {x, y}));
        return spots;
    }

    // One greedy pass: every piece in turn takes its cheapest spot.
    std::vector<Vec2> Attempt(engine::SplitMix64& random, bool largestFirst) const {
        std::vector<int> order(count_);
        for (int i = 0; i < count_; ++i) order[i] = i;
        for (int i = count_ - 1; i > 0; --i) std::swap(order[i], order[random.Below(i + 1)]);
        // The stable sort keeps the shuffled order among pieces of equal area, so attempts that
        // start with the largest still differ from each other.
        if (largestFirst)
            std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
                return half_[a].x * half_[a].y > half_[b].x * half_[b].y;
            });
        const bool fromBottom = random.Coin();
        const bool leftFirst = random.Coin();

        std::vector<Vec2> layout(count_);
        std::vector<int> placed;
        int left = 0, right = 0;
        for (int i : order) {
            Vec2 best{};
            float bestCost = std::numeric_limits<float>::max();
            bool found = false;
            for (const Vec2& p : Candidates(i, layout, placed)) {
                if (!FarFromHome(i, p)) continue;
                const bool onLeft = p.x < figureMidX_ || (p.x == figureMidX_ && leftFirst);
                // The fuller side costs more, and a tie goes to the side drawn first. With left
                // first, 2 pieces on the left and 1 on the right, a left spot scores 1 and a right
                // spot -1 + 1 = 0, so the right wins.
                const int crowd = (onLeft ? left - right : right - left) + (onLeft == leftFirst ? 0 : 1);
                // Pieces are packed outwards and from one end, so that the space left stays in one piece.
                const float pull = (onLeft ? p.x - low_[i].x : high_[i].x - p.x) +
                                   (fromBottom ? p.y - low_[i].y : high_[i].y - p.y);
                // In the default view pull stays below about 36, worth under 0.004, so one step of
                // crowding at 0.01 outweighs it.
                const float cost = Penalty(i, p, layout, placed) + kBalanceWeight * static_cast<float>(crowd) +
                                   kPullWeight * pull;
                if (cost < bestCost) {
                    bestCost = cost;
                    best = p;
                    found = true;
                }
            }
            // The corners of the range are among the candidates, and a rectangle's farthest point
            // from home is a corner. If none of the candidates is far enough, no spot in the range
            // is.
            if (!found) best = FarthestFromHome(i);
            layout[i] = best;
            placed.push_back(i);
            (best.x < figureMidX_ ? left : right) += 1;
        }
        return layout;
    }

    // Only when no spot of the view keeps the distance: the view's corner farthest from home.
    Vec2 FarthestFromHome(int i) const {
        const Vec2 home = i < static_cast<int>(in_.homes.size()) ? in_.homes[i] : Vec2{};
        Vec2 best = low_[i];
        float bestDistance = -1;
        for (Vec2 p : {low_[i], high_[i], Vec2{low_[i].x, high_[i].y}, Vec2{high_[i].x, low_[i].y}}) {
            const float d = std::hypot(p.x - home.x, p.y - home.y);
            if (d > bestDistance) {
                bestDistance = d;
                best = p;
            }
        }
        return best;
    }

    // Packed pieces look stacked; small moves that cost nothing loosen them.
    void Jitter(std::vector<Vec2>& layout, engine::SplitMix64& random) const {
        std::vector<int> all(count_);
        for (int i = 0; i < count_; ++i) all[i] = i;
        for (int round = 0; round < kJitterRounds; ++round) {
            for (int i = 0; i < count_; ++i) {
                float current = Penalty(i, layout[i], layout, all);
                for (int t = 0; t < kJitterTries; ++t) {
                    // Braced initialisers are evaluated left to right, so x takes its draw before
                    // y on every compiler, and a seed keeps its layout.
                    const Vec2 p = Clamp(i, {layout[i].x + random.Signed() * kJitterReach,
                                             layout[i].y + random.Signed() * kJitterReach});
                    const bool sameSide = (p.x < figureMidX_) == (layout[i].x < figureMidX_);
                    // Staying on its side keeps the left and right counts as the attempt balanced
                    // them. A piece already too near home may still move, but one far enough may
                    // not come too near.
                    if (!sameSide || (!FarFromHome(i, p) && FarFromHome(i, layout[i]))) continue;
                    const float cost = Penalty(i, p, layout, all);
                    // Equal cost is accepted because a well-placed piece already costs 0; a strict
                    // test would leave it packed.
                    if (cost <= current) {
                        layout[i] = p;
                        current = cost;
                    }
                }
            }
        }
    }

    bool IsClear(const std::vector<Vec2>& layout) const {
        for (int i = 0; i < count_; ++i) {
            const WorldRect box = Around(layout[i], half_[i]);
            // Milder than the penalty: a piece over the picture's rim, or nearer to a neighbour
            // than the spacing, still counts as clear.
            if (Overlap(box, core_) > 0 || OnButtons(box) > 0 || !FarFromHome(i, layout[i])) return false;
            for (int j = i + 1; j < count_; ++j)
                if (Overlap(box, Around(layout[j], half_[j])) > 0) return false;
        }
        return true;
    }

    // Held by reference, so the input must outlive this object.
    const ScatterInput& in_;
    int count_;
    WorldRect core_{};
    std::vector<WorldRect> keepOff_;  // the buttons grown by their margin
    float figureMidX_ = 0;
    float keepAway_ = 0;
    // One entry per piece, in input order: half its size, and the lowest and highest centre
    // allowed.
    std::vector<Vec2> half_, low_, high_;
};

}  // namespace

// The temporary is built and run within one expression, while the caller's input is still alive.
ScatterResult ScatterPieces(const ScatterInput& input) { return Scatter(input).Run(); }

std::vector<Vec2> ScatterPositions(const ScatterInput& input) { return ScatterPieces(input).positions; }

}  // namespace yapboz
