// Automation for measuring: the CPU the process has used so far (every thread, the GL driver's
// included), so a script can take what an idle stretch costs (bench/perf-table.sh).
#include <cstdio>
#include <ctime>

#include "app/ScriptRunner.h"

namespace yapboz {

void AddPerfCommands(ScriptRunner& runner) {
    runner.AddCommand("print cpu", ArgCount(0, 0), [&runner](const ScriptRunner::Args&) {
        char text[32];
        std::snprintf(text, sizeof text, "%.3f", static_cast<double>(std::clock()) / CLOCKS_PER_SEC);
        runner.out() << "cpu: " << text << "\n";
    });
}

}  // namespace yapboz
