// Cutting happens while a puzzle scene loads, so it must stay well below a frame budget's worth
// of noticeable delay: a 1024 x 1024 figure in 3 x 3 should take far less than 200 ms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>

#include "game/jigsaw/JigsawCutter.h"

namespace {

// A round figure with a soft edge and varied colour, like a drawn animal on a clear background.
engine::Image RoundFigure(int size) {
    engine::Image figure = engine::Image::blank(size, size);
    const float c = size / 2.0f, r = size * 0.42f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            std::uint8_t* p = figure.at(x, y);
            const float coverage = std::clamp(r - std::hypot(x + 0.5f - c, y + 0.5f - c) + 0.5f, 0.0f, 1.0f);
            p[0] = static_cast<std::uint8_t>(x * 255 / size);
            p[1] = static_cast<std::uint8_t>(y * 255 / size);
            p[2] = 128;
            p[3] = static_cast<std::uint8_t>(std::lround(coverage * 255));
        }
    }
    return figure;
}

void BM_CutJigsaw(benchmark::State& state) {
    const engine::Image figure = RoundFigure(1024);
    const int columns = static_cast<int>(state.range(0)), rows = static_cast<int>(state.range(1));
    std::uint32_t seed = 1;
    for (auto _ : state) {
        auto pieces = yapboz::CutJigsaw(figure, columns, rows, seed++);
        benchmark::DoNotOptimize(pieces.data());
    }
}
BENCHMARK(BM_CutJigsaw)->Args({2, 2})->Args({3, 3})->Args({4, 3})->Unit(benchmark::kMillisecond);

void BM_MakeSilhouette(benchmark::State& state) {
    const engine::Image figure = RoundFigure(1024);
    for (auto _ : state) {
        auto silhouette = yapboz::MakeSilhouette(figure, {});
        benchmark::DoNotOptimize(silhouette.rgba.data());
    }
}
BENCHMARK(BM_MakeSilhouette)->Unit(benchmark::kMillisecond);

}  // namespace
