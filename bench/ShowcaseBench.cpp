// Frames of the ui_showcase scene with 200 more sprites and 30 falling bodies: headless (logic
// only), drawn into an off-screen software renderer, and in a real window (run it under
// xvfb-run for that one; it is skipped without a display). fps is frames per wall-clock second;
// CPU time per frame is the benchmark's own column. The paced window case shows what an idle
// menu costs: the frame waits for vsync or the clock instead of spinning.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cstdlib>
#include <ctime>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Application.h"
#include "engine/platform/FrameBackend.h"
#include "engine/platform/Screen.h"
#include "engine/render/SceneRenderer.h"
#include "samples/ShowcaseScene.h"

namespace {
using namespace engine;

std::unique_ptr<Engine> Showcase(bool crowd = true) {
    Log::MuteStderr(true);
    Screen::SetSize(1280, 720);
    auto e = std::make_unique<Engine>();
    yapboz::RegisterShowcaseScene(*e);
    e->LoadFirstScene("ui_showcase");
    if (crowd) yapboz::AddShowcaseCrowd(200, 30);
    e->RunFrames(10);  // started, bodies made
    return e;
}

double ProcessSeconds() { return static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }

void Report(benchmark::State& state, const Engine& e, double cpu0) {
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    // Every thread of the process (the GL driver may draw on its own threads).
    state.counters["process_cpu_ms_per_frame"] = (ProcessSeconds() - cpu0) * 1000.0 / static_cast<double>(state.iterations());
    if (PhysicsWorld* w = PhysicsWorld::Of(e)) state.counters["bodies"] = w->bodyCount();
}

void BM_ShowcaseHeadless(benchmark::State& state) {
    auto e = Showcase();
    double cpu0 = ProcessSeconds();
    for (auto _ : state) e->Frame(1.0f / 60.0f);
    Report(state, *e, cpu0);
}
BENCHMARK(BM_ShowcaseHeadless)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ShowcaseSoftwareDraw(benchmark::State& state) {
    auto e = Showcase();
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    {
        SceneRenderer scene(renderer);
        e->draw = [&] { scene.Draw(); SDL_RenderPresent(renderer); };
        double cpu0 = ProcessSeconds();
        for (auto _ : state) e->Frame(1.0f / 60.0f);
        Report(state, *e, cpu0);
        e->draw = nullptr;
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}
BENCHMARK(BM_ShowcaseSoftwareDraw)->Unit(benchmark::kMillisecond)->UseRealTime();

// First arg: 0 paced at 60 fps as the game runs, 1 as fast as the window allows.
// Second arg: 1 with the crowd of sprites and bodies, 0 the showcase alone (a menu's load).
void BM_ShowcaseWindow(benchmark::State& state) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        state.SkipWithError("no display: run under xvfb-run");
        return;
    }
    auto e = Showcase(state.range(1) != 0);
    WindowOptions o;
    auto window = CreateWindowBackend(o);
    if (!window) {
        state.SkipWithError("no window could be opened");
        return;
    }
    Application::targetFrameRate(state.range(0) == 0 ? 60 : 100000);
    e->draw = [&] { window->Draw(); };
    double cpu0 = ProcessSeconds();
    for (auto _ : state) e->Frame(window->BeginFrame());
    Report(state, *e, cpu0);
    e->draw = nullptr;
    e.reset();
    window.reset();
    Application::Reset();
}
BENCHMARK(BM_ShowcaseWindow)->ArgsProduct({{0, 1}, {0, 1}})->ArgNames({"unpaced", "crowd"})->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

}  // namespace
