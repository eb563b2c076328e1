#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/Game.h"
#include "engine/core/StartTrace.h"

int main(int argc, char** argv) {
    engine::TraceStart("main");
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = yapboz::ParseCommandLine(args, error);
    if (!options) {
        std::cerr << "yapboz: " << error << "\n" << yapboz::Usage();
        return 2;
    }
    if (!yapboz::CheckResourcesFolder(*options, error)) {
        std::cerr << "yapboz: " << error << "\n";
        return 2;
    }
    // On the heap: in a browser Run() hands the frames to the page and main's stack goes away.
    auto game = std::make_unique<yapboz::Game>(*options, std::cout);
    const int rc = game->Run();
    engine::TraceStart("run returned");
    game.reset();
    engine::TraceStart("game destroyed");
    return rc;
}
