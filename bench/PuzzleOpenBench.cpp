// Opening a puzzle: from the load request to the scene ready and its first frame drawn (every
// texture uploaded) into an off-screen software renderer, for a 9-, a 12- and a 40-piece grid, at
// the quality a 1280x720 window gets (medium: 512 px figures) and at high (1024 px).
// Two figures take turns so that every open decodes its figure and cuts, as a child's first open
// of a puzzle does; the Again case opens one puzzle over and over, which reuses its cut.
// ready_ms is the part up to the scene ready (decoding, cutting, building), before the frame's
// uploads and drawing; ready_and_upload_ms adds the uploads (the first frame's drawing less the
// same frame drawn again). Needs the built resources (the figures).
// BM_PuzzleCut is the cut's own share of a first open: the pieces, shadows and silhouette made
// from pixels already decoded (bench/perf-table.sh prints it beside the opens a player makes).
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/io/Resources.h"
#include "engine/platform/QualitySettings.h"
#include "engine/platform/Screen.h"
#include "engine/render/SceneRenderer.h"
#include "game/scenes/PuzzleTemplate.h"

namespace {
using namespace engine;

yapboz::PuzzleEntry Entry(const std::string& figure, int columns, int rows) {
    yapboz::PuzzleEntry e;
    e.scene = figure + "_" + std::to_string(columns) + "x" + std::to_string(rows);
    e.category = yapboz::YapbozTurleri::Hayvanlar;
    e.figure = figure;
    e.picture = "Pictures/Figures/" + figure;
    e.columns = columns;
    e.rows = rows;
    return e;
}

// Resources from the build; false (the case skipped) when its figures are not there.
bool UseBuiltFigures(benchmark::State& state) {
    const std::filesystem::path res = YAPBOZ_BUILT_RESOURCES;
    if (!std::filesystem::exists(res / "Pictures/Figures/aslan.png")) {
        state.SkipWithError("figures are not built");
        return false;
    }
    Log::MuteStderr(true);
    Resources::SetRoot(res.string());
    return true;
}

// args: columns, rows, 1 to open the same puzzle every time, the quality level.
void BM_OpenPuzzle(benchmark::State& state) {
    if (!UseBuiltFigures(state)) return;
    Screen::SetSize(1280, 720);
    const int columns = static_cast<int>(state.range(0)), rows = static_cast<int>(state.range(1));
    const bool again = state.range(2) != 0;
    QualitySettings::SetQualityLevel(static_cast<int>(state.range(3)));
    Engine e;
    yapboz::RegisterPuzzleTemplates(e);
    const yapboz::PuzzleEntry a = Entry("aslan", columns, rows), b = Entry("kedi", columns, rows);
    for (const auto& entry : {a, b}) e.RegisterScene(entry.scene, [entry] { yapboz::BuildPuzzleScene(entry); });
    e.LoadFirstScene(b.scene);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    {
        SceneRenderer scene(renderer);
        scene.Draw();
        bool flip = false;
        const int cuts0 = yapboz::PuzzleCutsMade();
        double readySeconds = 0, uploadSeconds = 0;
        for (auto _ : state) {
            flip = !flip;
            const yapboz::PuzzleEntry& next = again || flip ? a : b;
            if (!again) {
                // The figure and its copy at the level's size as a page left them: read, not decoded.
                state.PauseTiming();
                for (const std::string& path : {next.picture, yapboz::FigureCopyPath(next.picture, QualitySettings::pictureSize())})
                    if (auto picture = path.empty() ? nullptr : Resources::LoadPicture(path)) picture->ReleasePixels();
                state.ResumeTiming();
            }
            const auto start = std::chrono::steady_clock::now();
            e.LoadSceneAsync(next.scene);
            e.FinishPendingLoads();
            const auto ready = std::chrono::steady_clock::now();
            readySeconds += std::chrono::duration<double>(ready - start).count();
            scene.Draw();  // uploads the new pictures
            const auto drawn = std::chrono::steady_clock::now();
            // The same frame again, every picture already up: what drawing alone costs.
            state.PauseTiming();
            scene.Invalidate();
            const auto again0 = std::chrono::steady_clock::now();
            scene.Draw();
            const auto again1 = std::chrono::steady_clock::now();
            uploadSeconds += std::chrono::duration<double>((drawn - ready) - (again1 - again0)).count();
            state.ResumeTiming();
        }
        state.counters["ready_ms"] = 1000.0 * readySeconds / static_cast<double>(state.iterations());
        state.counters["ready_and_upload_ms"] = 1000.0 * (readySeconds + uploadSeconds) / static_cast<double>(state.iterations());
        state.counters["cuts_per_open"] = static_cast<double>(yapboz::PuzzleCutsMade() - cuts0) / static_cast<double>(state.iterations());
        state.counters["pieces"] = static_cast<double>(e.FindAllWithTag("parca").size());
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    QualitySettings::Reset();
}
BENCHMARK(BM_OpenPuzzle)
    ->Args({3, 3, 0, 1})->Args({8, 5, 0, 1})->Args({3, 3, 1, 1})->Args({8, 5, 1, 1})
    ->Args({3, 3, 0, 2})->Args({8, 5, 0, 2})->Args({3, 3, 1, 2})->Args({8, 5, 1, 2})
    // The catalogue's largest grid, twelve pieces.
    ->Args({4, 3, 0, 1})->Args({4, 3, 0, 2})
    ->ArgNames({"columns", "rows", "again", "quality"})->Unit(benchmark::kMillisecond)->UseRealTime();

// args: columns, rows, the quality level.
void BM_PuzzleCut(benchmark::State& state) {
    if (!UseBuiltFigures(state)) return;
    QualitySettings::SetQualityLevel(static_cast<int>(state.range(2)));
    const int columns = static_cast<int>(state.range(0)), rows = static_cast<int>(state.range(1));
    // Two figures take turns, so that no cut is the one kept from the open before.
    yapboz::PuzzlePicture pictures[2] = {yapboz::LoadPuzzlePicture("Pictures/Figures/aslan"),
                                         yapboz::LoadPuzzlePicture("Pictures/Figures/kedi")};
    if (!pictures[0].pixels.hasPixels() || !pictures[1].pixels.hasPixels()) {
        state.SkipWithError("the figures do not decode");
        return;
    }
    int turn = 0;
    for (auto _ : state) {
        const yapboz::PuzzlePicture& p = pictures[turn ^= 1];
        state.PauseTiming();
        engine::Image pixels = p.pixels;  // the cut changes its pixels in place
        state.ResumeTiming();
        auto cut = yapboz::PreparePuzzleCut(p.image, p.path, std::move(pixels), columns, rows, 7);
        benchmark::DoNotOptimize(cut.get());
    }
    QualitySettings::Reset();
}
BENCHMARK(BM_PuzzleCut)->Args({3, 3, 1})->Args({3, 3, 2})->ArgNames({"columns", "rows", "quality"})->Unit(benchmark::kMillisecond);

}  // namespace
