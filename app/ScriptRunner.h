#pragma once
// Automation scripts: one command a line, run against the live game frame by frame. Used by the
// end-to-end tests and for taking screenshots; later subsystems add commands of their own.
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"

namespace yapboz {

// A number as the script prints it: three decimals, never "-0.000".
std::string Fixed(float v);

struct ScriptLine {
    int number = 0;
    std::string text;
    std::vector<std::string> words;
};

// A command that cannot be carried out (e.g. no object of that name); ends the run with exit 2.
struct ScriptError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class ScriptRunner {
public:
    using Args = std::vector<std::string>;
    using Handler = std::function<void(const Args&)>;
    // Returns an error text for arguments the command cannot take, empty when fine.
    using Validator = std::function<std::string(const Args&)>;

    ScriptRunner(engine::Engine& engine, std::function<void()> frame, std::ostream& out);

    // `key` is one word ("wait") or two ("print scene"); args are the words after it.
    void AddCommand(const std::string& key, Validator validate, Handler handle);

    // Splits a script into lines; false with a message naming the line on any bad line.
    bool Parse(const std::string& text, std::vector<ScriptLine>& lines, std::string& error) const;
    // 0 all expectations held, 1 some failed, 2 the script could not run.
    int Run(const std::vector<ScriptLine>& lines);
    int RunText(const std::string& text);

    // For command handlers.
    void Frame() { frame_(); }
    void WaitSeconds(double seconds);
    std::ostream& out() { return out_; }
    void Expect(bool held);
    engine::Object& ActiveObject(const std::string& name) const;
    // An object of that name, hidden ones included; an active one wins. Null when there is none.
    engine::Object* AnyObject(const std::string& name) const;
    engine::Vec2 ScreenPositionOf(engine::Object& object) const;
    engine::Vec2 WorldToScreen(engine::Vec2 world) const;
    engine::Engine& engine() { return engine_; }
    bool quit() const { return quit_; }
    const ScriptLine* currentLine() const { return current_; }

    // How a `load` starts loading; the game replaces it to prepare what its pages prepare.
    std::function<void(const std::string&)> loadScene;
    // Where a UI element sits on screen; none for world objects.
    std::function<std::optional<engine::Vec2>(engine::Object&)> uiScreenPosition;

    static std::vector<std::string> Tokenize(const std::string& line, std::string& error);
    static bool ParseNumber(const std::string& text, double& value);
    // A number of a script line, read the same way by a command's check and by its run: a finite
    // number from lo to hi, or none.
    static std::optional<double> Number(const std::string& text, double lo, double hi);
    // A whole number from lo to hi ("1e1" is 10, "2.5" is none).
    static std::optional<int> Count(const std::string& text, int lo, int hi);
    // Why `text` is not such a number ("not a number: x", "out of range (0 to 3600): 1e308").
    static std::string NumberProblem(const std::string& text, double lo, double hi, bool whole);

private:
    struct Command {
        Validator validate;
        Handler handle;
    };
    const Command* Lookup(const std::vector<std::string>& words, std::size_t& argStart) const;
    void AddBuiltins();
    void PressAt(engine::Vec2 screen, engine::Object* target);

    engine::Engine& engine_;
    std::function<void()> frame_;
    std::ostream& out_;
    std::map<std::string, Command> commands_;
    const ScriptLine* current_ = nullptr;
    bool failed_ = false;
    bool quit_ = false;
};

// Limits of script numbers: far beyond any real use, far inside where time, frames and positions
// stop being ordinary numbers.
inline constexpr double kMaxScriptSeconds = 3600;
inline constexpr int kMaxScriptFrames = 216000;  // an hour at 60 frames a second
inline constexpr int kMaxScriptCount = 100000;   // pieces, balloons, voices
inline constexpr double kMaxScriptWorld = 1000;  // world units from the centre; the view is 15 high

// Validators for the common argument shapes.
ScriptRunner::Validator ArgCount(std::size_t min, std::size_t max);
ScriptRunner::Validator Numbers(std::size_t count, double lo = -kMaxScriptWorld, double hi = kMaxScriptWorld);
ScriptRunner::Validator Counts(std::size_t count, int lo, int hi);

}  // namespace yapboz
