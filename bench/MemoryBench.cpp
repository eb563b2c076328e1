// Memory and idle cost of the real game: resident memory after 10 and after 100 puzzle loads
// (headless, the puzzles in catalogue order over and over, at the medium and the high quality
// level), and the CPU an idle puzzle costs in a window (run it under xvfb-run; skipped without a
// display). The goals: at most 2 MB more after 100 loads than after 10; under 5 % of a core idle.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/io/Prefs.h"
#include "engine/io/Resources.h"
#include "engine/platform/Application.h"
#include "engine/platform/FrameBackend.h"
#include "engine/platform/Memory.h"
#include "engine/platform/QualitySettings.h"
#include "engine/platform/Screen.h"
#include "engine/ui/UiPicking.h"
#include "game/catalogue/Catalogue.h"
#include "game/scenes/GameRegistry.h"

#ifndef YAPBOZ_BUILT_RESOURCES
#define YAPBOZ_BUILT_RESOURCES "build/resources"
#endif

namespace {
using namespace engine;

std::unique_ptr<Engine> Game(int quality) {
    Log::MuteStderr(true);
    Prefs::Close();
    Prefs::DeleteAll();
    Application::Reset();
    Application::systemLanguage("Turkish");
    Input::Reset();
    yapboz::ResetGameState();
    Resources::SetRoot(YAPBOZ_BUILT_RESOURCES);
    Screen::SetSize(1280, 720);
    QualitySettings::SetQualityLevel(quality);
    auto e = std::make_unique<Engine>();
    InstallUiPicker(*e);
    yapboz::RegisterGame(*e);
    e->LoadFirstScene(yapboz::kStartScene);
    e->RunFrames(2);
    return e;
}

void Open(Engine& e, const std::string& scene) {
    yapboz::OpenScene(scene);
    e.RunFrames(3);
}

double ProcessSeconds() { return static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }

// Arg: the quality level.
void BM_PuzzleLoadsResidentMemory(benchmark::State& state) {
    for (auto _ : state) {
        auto e = Game(static_cast<int>(state.range(0)));
        std::vector<std::string> puzzles;
        for (const auto& p : yapboz::PuzzleCatalogue()) puzzles.push_back(p.scene);
        if (puzzles.empty()) {
            state.SkipWithError("no catalogue: are the built resources at " YAPBOZ_BUILT_RESOURCES "?");
            return;
        }
        long after10 = 0, after100 = 0;
        for (int i = 1; i <= 100; ++i) {
            Open(*e, puzzles[static_cast<std::size_t>(i - 1) % puzzles.size()]);
            e->RunFrames(60);  // a second of play: the housekeeping collects once
            if (i == 10) after10 = Memory::ResidentKB();
        }
        after100 = Memory::ResidentKB();
        state.counters["rss_after_10_kb"] = static_cast<double>(after10);
        state.counters["rss_after_100_kb"] = static_cast<double>(after100);
        state.counters["growth_kb"] = static_cast<double>(after100 - after10);
        e.reset();
        yapboz::ResetGameState();
    }
}
BENCHMARK(BM_PuzzleLoadsResidentMemory)->Arg(1)->Arg(2)->ArgName("quality")->Iterations(1)->Unit(benchmark::kSecond);

// An open puzzle nobody touches, in a window paced by the game's own frame rate.
void BM_IdlePuzzleWindowCpu(benchmark::State& state) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        state.SkipWithError("no display: run under xvfb-run");
        return;
    }
    auto e = Game(2);
    WindowOptions o;
    auto window = CreateWindowBackend(o);
    if (!window) {
        state.SkipWithError("no window could be opened");
        return;
    }
    e->draw = [&] { window->Draw(); };
    Open(*e, yapboz::PuzzleCatalogue().front().scene);
    // Past the opening: the pieces have flown out and settled.
    for (int i = 0; i < 300; ++i) e->Frame(window->BeginFrame());
    const double cpu0 = ProcessSeconds();
    const auto wall0 = std::chrono::steady_clock::now();
    for (auto _ : state) e->Frame(window->BeginFrame());
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
    state.counters["cpu_percent_of_a_core"] = wall > 0 ? (ProcessSeconds() - cpu0) / wall * 100.0 : 0;
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    e->draw = nullptr;
    e.reset();
    window.reset();
    yapboz::ResetGameState();
}
BENCHMARK(BM_IdlePuzzleWindowCpu)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

}  // namespace
