// Cutting happens while a puzzle scene loads, so it must stay well below a frame budget's worth
// of noticeable delay: a 1024 x 1024 figure in 3 x 3 should take far less than 200 ms.
// BM_CutFigure measures the phases of a first open on a real figure with the game's options
// (the built resources' aslan, at the quality's picture size) stage by stage: the sticker planned,
// the division, the knobs, the figure laid on its sticker, the pieces' pictures, the whole cut
// (shadows included) and the silhouette.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>

#include "engine/core/Log.h"
#include "engine/io/Resources.h"
#include "engine/platform/QualitySettings.h"
#include "game/jigsaw/Division.h"
#include "game/jigsaw/JigsawCutter.h"
#include "game/jigsaw/PieceImages.h"
#include "game/scenes/PuzzleTemplate.h"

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

enum Phase { kSticker, kDivision, kKnobs, kLaying, kPieceImages, kCut, kSilhouette };

// args: phase, columns, rows, quality level.
void BM_CutFigure(benchmark::State& state) {
    const std::filesystem::path res = YAPBOZ_BUILT_RESOURCES;
    if (!std::filesystem::exists(res / "Pictures/Figures/aslan.png")) {
        state.SkipWithError("figures are not built");
        return;
    }
    engine::Log::MuteStderr(true);
    engine::Resources::SetRoot(res.string());
    engine::QualitySettings::SetQualityLevel(static_cast<int>(state.range(3)));
    const std::shared_ptr<const engine::Image> file = engine::Resources::LoadPicture("Pictures/Figures/aslan");
    if (!file || !file->EnsurePixels()) {
        state.SkipWithError("aslan does not decode");
        return;
    }
    // The copy the game cuts: halved to the quality's picture size.
    const engine::Image figure = engine::ShrunkToFit(*file, engine::QualitySettings::pictureSize());
    const int columns = static_cast<int>(state.range(1)), rows = static_cast<int>(state.range(2));
    const auto phase = static_cast<Phase>(state.range(0));
    yapboz::SilhouetteOptions silhouette;
    silhouette.scale = yapboz::SoftPictureScale();
    const std::vector<yapboz::JigsawPiece> pieces = yapboz::CutPuzzlePieces(figure, columns, rows, 7);
    const yapboz::Sticker sticker = yapboz::PlanSticker(figure);
    const yapboz::Sticker plan = yapboz::HalvedSticker(sticker);  // what the cut divides
    const yapboz::Division division = yapboz::DivideSticker(plan, columns, rows);
    const std::vector<yapboz::Knob> knobs = yapboz::PlaceKnobs(plan, division, 7);
    engine::Image laid = figure.OwnCopy();
    yapboz::LayOnSticker(laid, sticker);
    for (auto _ : state) {
        if (phase == kSticker) {
            benchmark::DoNotOptimize(yapboz::PlanSticker(figure).inside.data());
        } else if (phase == kDivision) {
            benchmark::DoNotOptimize(yapboz::DivideSticker(plan, columns, rows).piece.data());
        } else if (phase == kKnobs) {
            benchmark::DoNotOptimize(yapboz::PlaceKnobs(plan, division, 7).data());
        } else if (phase == kLaying) {
            state.PauseTiming();
            engine::Image copy = figure.OwnCopy();
            state.ResumeTiming();
            yapboz::LayOnSticker(copy, sticker);
            benchmark::DoNotOptimize(copy.rgba.data());
        } else if (phase == kPieceImages) {
            const auto labels = yapboz::LabelPixels(laid, division, knobs);
            benchmark::DoNotOptimize(yapboz::CropPieces(laid, labels, division.count(), 2, 128).data());
        } else if (phase == kCut) {
            auto cut = yapboz::CutPuzzlePieces(figure, columns, rows, 7);
            benchmark::DoNotOptimize(cut.data());
        } else {
            engine::Image shape = yapboz::MakeSilhouette(laid, pieces, silhouette);
            benchmark::DoNotOptimize(shape.rgba.data());
        }
    }
    state.counters["pieces"] = static_cast<double>(pieces.size());
    engine::QualitySettings::Reset();
}
BENCHMARK(BM_CutFigure)
    ->ArgsProduct({{kSticker, kDivision, kKnobs, kLaying, kPieceImages, kCut, kSilhouette}, {3}, {3}, {1, 2}})
    ->ArgsProduct({{kDivision, kCut, kSilhouette}, {4}, {3}, {1, 2}})
    ->ArgNames({"phase", "columns", "rows", "quality"})->Unit(benchmark::kMillisecond);

}  // namespace
