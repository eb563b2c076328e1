// Automation for measuring: the CPU the process has used so far (every thread, the GL driver's
// included), so a script can take what an idle stretch costs, and what drawing the frame on
// screen costs against plain SDL calls, the frames presented, and how long the last scene took
// from the tap that asked for it to its first frame on the screen (bench/perf-table.sh).
#include <cstdio>
#include <ctime>

#include "app/Game.h"
#include "app/ScriptRunner.h"
#include "engine/core/Engine.h"
#include "engine/platform/FrameBackend.h"

namespace yapboz {

void AddPerfCommands(Game& game, ScriptRunner& runner) {
    runner.AddCommand("print cpu", ArgCount(0, 0), [&runner](const ScriptRunner::Args&) {
        char text[32];
        std::snprintf(text, sizeof text, "%.3f", static_cast<double>(std::clock()) / CLOCKS_PER_SEC);
        runner.out() << "cpu: " << text << "\n";
    });
    // "presented: N at T s": frames on the screen so far and the steady clock, so that two of them
    // some seconds apart give the rate a player sees.
    runner.AddCommand("print presented", ArgCount(0, 0), [&game, &runner](const ScriptRunner::Args&) {
        char text[64];
        std::snprintf(text, sizeof text, "%lld at %.4f s", game.backend().framesPresented(), engine::Engine::SteadySeconds());
        runner.out() << "presented: " << text << "\n";
    });
    // "open: SCENE ready R ms, presented P ms": the last load from the start of the frame that asked
    // for it (the frame that read the tap) to its scene built, and to its first frame on the screen.
    runner.AddCommand("print open", ArgCount(0, 0), [&game, &runner](const ScriptRunner::Args&) {
        const engine::Engine::LoadTiming& t = game.engine().lastLoad();
        if (t.ready == 0) {
            runner.out() << "open: none\n";
            return;
        }
        char text[96];
        std::snprintf(text, sizeof text, "ready %.2f ms, presented ", 1000.0 * (t.ready - t.asked));
        runner.out() << "open: " << t.scene << " " << text;
        if (t.presented > 0) {
            std::snprintf(text, sizeof text, "%.2f ms", 1000.0 * (t.presented - t.asked));
            runner.out() << text << "\n";
        } else {
            runner.out() << "none\n";
        }
    });
    // print drawing FRAMES: the frame on screen now drawn FRAMES times by the game's renderer and
    // as many times by plain SDL calls; the game does not advance meanwhile.
    runner.AddCommand("print drawing", Counts(1, 1, 100000), [&game, &runner](const ScriptRunner::Args& a) {
        engine::FrameBackend::DrawingCost cost;
        if (!game.backend().MeasureDrawing(ScriptRunner::Count(a[0], 1, 100000).value(), cost)) {
            runner.out() << "drawing: none (headless)\n";
            return;
        }
        char text[128];
        std::snprintf(text, sizeof text, "drawing: renderer %.3f ms, raw %.3f ms, %.2fx, %d quads", cost.rendererMs,
                      cost.rawMs, cost.rawMs > 0 ? cost.rendererMs / cost.rawMs : 0.0, cost.quads);
        runner.out() << text << "\n";
    });
}

}  // namespace yapboz
