// What a figure's pixels cost before the cut: decoding the shipped 1024 px PNG whole, decoding it
// halved to the 512 px level straight from its rows (what the lower quality levels do), and
// decoding it whole and then halving it. Needs the built resources.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/io/Image.h"
#include "engine/io/PngDecoder.h"
#include "engine/io/Resources.h"

namespace {

std::vector<std::uint8_t> Figure() {
    std::ifstream in(std::filesystem::path(YAPBOZ_BUILT_RESOURCES) / "Pictures/Figures/aslan.png", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

enum Way { kWhole, kHalvedInTheDecode, kWholeThenHalved };

void BM_DecodeFigure(benchmark::State& state) {
    const std::vector<std::uint8_t> bytes = Figure();
    if (bytes.empty()) {
        state.SkipWithError("no figure in the built resources");
        return;
    }
    const auto way = static_cast<Way>(state.range(0));
    for (auto _ : state) {
        engine::Image img = way == kWhole ? engine::DecodePicture(bytes)
                          : way == kHalvedInTheDecode ? engine::DecodePictureHalved(bytes)
                                                      : engine::Halved(engine::DecodePicture(bytes));
        benchmark::DoNotOptimize(img.rgba.data());
    }
    state.counters["kib"] = static_cast<double>(bytes.size()) / 1024.0;
}
BENCHMARK(BM_DecodeFigure)->Arg(kWhole)->Arg(kHalvedInTheDecode)->Arg(kWholeThenHalved)->ArgName("way")->Unit(benchmark::kMillisecond);

}  // namespace
