#pragma once
// One run of the game: sets up the engine from the command line, starts the start scene, then
// plays (window or headless) or runs an automation script.
#include <iosfwd>
#include <memory>
#include <string>

#include "app/CommandLine.h"
#include "app/ScriptRunner.h"
#include "engine/core/Engine.h"
#include "engine/io/DataDirLock.h"
#include "engine/platform/FrameBackend.h"

namespace yapboz {

class Game {
public:
    explicit Game(Options options, std::ostream& out);
    ~Game();

    // Returns the process exit code.
    int Run();

    engine::Engine& engine() { return *engine_; }
    ScriptRunner& script() { return *runner_; }
    engine::FrameBackend& backend() { return *backend_; }
    void Frame();

private:
    void Configure();
    void InstallPlatformServices();
    void Start();
    int RunScript();
    void MaybeScreenshot();

    Options options_;
    std::ostream& out_;
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<engine::FrameBackend> backend_;
    std::unique_ptr<ScriptRunner> runner_;
    bool screenshotTaken_ = false;
    engine::DataDirLock dataLock_;
    std::string startError_;  // why the game cannot run, found while setting it up
};

// Registers the game's own automation commands (solve, pop, print pieces, ...).
void AddGameCommands(Game& game, ScriptRunner& runner);

}  // namespace yapboz
