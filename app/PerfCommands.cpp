// Automation for measuring: the CPU the process has used so far (every thread, the GL driver's
// included), so a script can take what an idle stretch costs, and what drawing the frame on
// screen costs against plain SDL calls (bench/perf-table.sh).
#include <cstdio>
#include <ctime>

#include "app/Game.h"
#include "app/ScriptRunner.h"
#include "engine/platform/FrameBackend.h"

namespace yapboz {

void AddPerfCommands(Game& game, ScriptRunner& runner) {
    runner.AddCommand("print cpu", ArgCount(0, 0), [&runner](const ScriptRunner::Args&) {
        char text[32];
        std::snprintf(text, sizeof text, "%.3f", static_cast<double>(std::clock()) / CLOCKS_PER_SEC);
        runner.out() << "cpu: " << text << "\n";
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
