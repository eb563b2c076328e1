// The automation script parser with every command of the game: any text is either refused with a
// message or split into lines that each name a command.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/Game.h"
#include "engine/core/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static std::ostringstream out;
    static yapboz::Game* game = [] {
        engine::Log::MuteStderr(true);
        yapboz::Options o;
        o.headless = true;
        o.seed = 7;
        o.dataDir = "/tmp/yapboz-script-fuzz-" + std::to_string(::getpid());
        return new yapboz::Game(o, out);
    }();
    std::vector<yapboz::ScriptLine> lines;
    std::string error;
    const bool ok = game->script().Parse(std::string(reinterpret_cast<const char*>(data), size), lines, error);
    if (ok != error.empty()) __builtin_trap();
    for (const auto& line : lines)
        if (line.words.empty()) __builtin_trap();
    out.str("");
    return 0;
}
