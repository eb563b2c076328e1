// What a figure's pixels cost before the cut: decoding the shipped PNG (1024 px, and the 512 px
// level when it ships), and halving the 1024 px figure to the 512 px level. Needs the built
// resources.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/io/Image.h"
#include "engine/io/PngDecoder.h"

namespace {

std::vector<std::uint8_t> ReadAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// args: the side of the picture decoded (1024: the figure, 512: its shipped copy).
void BM_DecodeFigure(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    const std::filesystem::path file = std::filesystem::path(YAPBOZ_BUILT_RESOURCES) /
                                       (side == 1024 ? "Pictures/Figures/aslan.png" : "Pictures/Figures512/aslan.png");
    const std::vector<std::uint8_t> bytes = ReadAll(file);
    if (bytes.empty()) {
        state.SkipWithError("no such figure in the built resources");
        return;
    }
    for (auto _ : state) {
        engine::Image img = engine::DecodePng(bytes, side, side);
        benchmark::DoNotOptimize(img.rgba.data());
    }
    state.counters["kib"] = static_cast<double>(bytes.size()) / 1024.0;
}
BENCHMARK(BM_DecodeFigure)->Arg(1024)->Arg(512)->ArgName("side")->Unit(benchmark::kMillisecond);

void BM_HalveFigure(benchmark::State& state) {
    const std::vector<std::uint8_t> bytes = ReadAll(std::filesystem::path(YAPBOZ_BUILT_RESOURCES) / "Pictures/Figures/aslan.png");
    const engine::Image figure = engine::DecodePng(bytes, 1024, 1024);
    if (figure.empty()) {
        state.SkipWithError("no figure in the built resources");
        return;
    }
    for (auto _ : state) {
        engine::Image half = engine::ShrunkToFit(figure, 512);
        benchmark::DoNotOptimize(half.rgba.data());
    }
}
BENCHMARK(BM_HalveFigure)->Unit(benchmark::kMillisecond);

}  // namespace
