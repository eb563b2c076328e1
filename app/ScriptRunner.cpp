/*
 * Drives the game from a plain-text script, one command per line. The whole text is split into
 * words, matched against a command table and checked before any line runs, so a typo on the last
 * line stops the script before its first tap. The lines then run in order, and handlers reach the
 * game by queueing input and advancing frames. A failed expectation is noted and the run goes on,
 * while an exception from a handler ends it; the result is 0 for success, 1 for failed
 * expectations and 2 for a script or handler error.
 */
#include "app/ScriptRunner.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/io/Prefs.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace yapboz {
using namespace engine;

// Small negative values round to "-0.000", as -0.0004 does; the sign is dropped so that printed
// positions compare equal as text.
std::string Fixed(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.3f", static_cast<double>(v));
    std::string s = buf;
    return s == "-0.000" ? "0.000" : s;
}

namespace {

// The arguments reached the handler through their command's check, which read them the same way.
double NumberArg(const std::string& text, double lo, double hi) {
    // The bounds here must be at least as wide as those of the command's check. If they are
    // narrower, a line that passed the check throws in the middle of the run.
    auto v = ScriptRunner::Number(text, lo, hi);
    if (!v) throw ScriptError("not a number from the check: " + text);
    return *v;
}
Vec2 WorldArg(const std::string& x, const std::string& y) {
    return {static_cast<float>(NumberArg(x, -kMaxScriptWorld, kMaxScriptWorld)),
            static_cast<float>(NumberArg(y, -kMaxScriptWorld, kMaxScriptWorld))};
}
int CountArg(const std::string& text, int lo, int hi) {
    auto v = ScriptRunner::Count(text, lo, hi);
    if (!v) throw ScriptError("not a whole number from the check: " + text);
    return *v;
}

}  // namespace

// Both bounds are inclusive. As with every check, an empty string means the arguments are accepted
// and anything else is the complaint. The bounds are captured by value because the returned
// function outlives this call.
ScriptRunner::Validator ArgCount(std::size_t min, std::size_t max) {
    return [min, max](const ScriptRunner::Args& a) -> std::string {
        if (a.size() < min) return "too few arguments";
        if (a.size() > max) return "too many arguments";
        return {};
    };
}

// Takes exactly this many arguments and reports only the first bad one.
ScriptRunner::Validator Numbers(std::size_t count, double lo, double hi) {
    return [count, lo, hi](const ScriptRunner::Args& a) -> std::string {
        if (a.size() != count) return "takes " + std::to_string(count) + (count == 1 ? " number" : " numbers");
        for (const auto& w : a)
            if (std::string bad = ScriptRunner::NumberProblem(w, lo, hi, false); !bad.empty()) return bad;
        return {};
    };
}

ScriptRunner::Validator Counts(std::size_t count, int lo, int hi) {
    return [count, lo, hi](const ScriptRunner::Args& a) -> std::string {
        if (a.size() != count) return "takes " + std::to_string(count) + (count == 1 ? " whole number" : " whole numbers");
        for (const auto& w : a)
            if (std::string bad = ScriptRunner::NumberProblem(w, lo, hi, true); !bad.empty()) return bad;
        return {};
    };
}

// strtod stops at the first character it cannot use, so "12x" leaves end on the x and is refused.
// The finite test refuses "inf", "nan" and overflows such as "1e999", which also keeps NaN from
// slipping through the range comparisons of the callers. The value may be written even when the
// result is false.
bool ScriptRunner::ParseNumber(const std::string& text, double& value) {
    if (text.empty()) return false;
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    return *end == '\0' && std::isfinite(value);
}

std::optional<double> ScriptRunner::Number(const std::string& text, double lo, double hi) {
    double v = 0;
    if (!ParseNumber(text, v) || v < lo || v > hi) return std::nullopt;
    return v;
}

// Whole numbers may be written in any form strtod reads: "2.0" gives 2 and "1e3" gives 1000, while
// "2.5" gives nothing.
std::optional<int> ScriptRunner::Count(const std::string& text, int lo, int hi) {
    // The range is checked on the double, so the conversion below always fits.
    auto v = Number(text, lo, hi);
    if (!v || *v != std::floor(*v)) return std::nullopt;
    return static_cast<int>(*v);
}

// Makes the same tests as Number, and as Count when whole is set, so it returns an empty string
// exactly when they would return a value. Keep the three in step, or a line could pass its check
// and then fail in its handler.
std::string ScriptRunner::NumberProblem(const std::string& text, double lo, double hi, bool whole) {
    double v = 0;
    if (!ParseNumber(text, v)) return "not a number: " + text;
    if (v < lo || v > hi) {
        char range[64];
        std::snprintf(range, sizeof range, "%g to %g", lo, hi);
        return "out of range (" + std::string(range) + "): " + text;
    }
    if (whole && v != std::floor(v)) return "not a whole number: " + text;
    return {};
}

// The default hook and the built-in handlers capture this, so the runner has to stay at one
// address for as long as they can be called.
ScriptRunner::ScriptRunner(Engine& engine, std::function<void()> frame, std::ostream& out)
    : engine_(engine), frame_(std::move(frame)), out_(out) {
    loadScene = [this](const std::string& name) {
        if (!engine_.LoadSceneAsync(name)) throw ScriptError("no scene named \"" + name + "\"");
    };
    AddBuiltins();
}

// A key is one word, or two words joined by a single space; Lookup tries nothing longer. Adding a
// key again replaces the earlier command, built-ins included. The check may be empty, the handler
// may not.
void ScriptRunner::AddCommand(const std::string& key, Validator validate, Handler handle) {
    commands_[key] = Command{std::move(validate), std::move(handle)};
}

// Quotes group words only at the start of a word, with no escapes inside, and "" gives an empty
// word. A # likewise starts a comment only where a word would begin: a#b stays one word. On an
// unclosed quote the error is set and no words are returned.
std::vector<std::string> ScriptRunner::Tokenize(const std::string& line, std::string& error) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < line.size()) {
        char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') { ++i; continue; }
        if (c == '#') break;
        std::string word;
        if (c == '"') {
            std::size_t close = line.find('"', i + 1);
            if (close == std::string::npos) { error = "unclosed quote"; return {}; }
            word = line.substr(i + 1, close - i - 1);
            i = close + 1;
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') word += line[i++];
        }
        words.push_back(word);
    }
    return words;
}

// The two-word key goes first, so "print scene" finds its own command with arguments from index 2,
// while "press 1 2" misses on "press 1" and falls back to "press" with arguments from index 1.
// There must be at least one word; argStart is set only on a match.
const ScriptRunner::Command* ScriptRunner::Lookup(const std::vector<std::string>& words, std::size_t& argStart) const {
    if (words.size() >= 2) {
        if (auto it = commands_.find(words[0] + " " + words[1]); it != commands_.end()) { argStart = 2; return &it->second; }
    }
    if (auto it = commands_.find(words[0]); it != commands_.end()) { argStart = 1; return &it->second; }
    return nullptr;
}

// Stops at the first bad line, leaving the lines before it in the list, so the list is usable only
// when the result is true. Blank and comment lines are skipped but still counted, which keeps the
// reported numbers equal to those in the script.
bool ScriptRunner::Parse(const std::string& text, std::vector<ScriptLine>& lines, std::string& error) const {
    std::istringstream in(text);
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        ++number;
        std::string tokError;
        auto words = Tokenize(raw, tokError);
        if (!tokError.empty()) { error = "script line " + std::to_string(number) + ": " + tokError; return false; }
        if (words.empty()) continue;
        std::size_t argStart = 0;
        const Command* cmd = Lookup(words, argStart);
        if (!cmd) { error = "script line " + std::to_string(number) + ": unknown command: " + raw; return false; }
        Args args(words.begin() + static_cast<long>(argStart), words.end());
        if (std::string bad = cmd->validate ? cmd->validate(args) : std::string(); !bad.empty()) {
            error = "script line " + std::to_string(number) + ": " + bad + ": " + raw;
            return false;
        }
        // This text is what a failed expectation prints; the words are kept beside it so that Run
        // need not split the line again.
        std::string trimmed = raw;
        while (!trimmed.empty() && (trimmed.back() == '\r' || trimmed.back() == ' ')) trimmed.pop_back();
        lines.push_back({number, trimmed, words});
    }
    return true;
}

// The lines must come from Parse with the same commands registered, since the lookup is not tested
// again here. The list must also outlive the run, because current_ points into it. An error
// returns 2 even if an expectation had failed before it.
int ScriptRunner::Run(const std::vector<ScriptLine>& lines) {
    failed_ = false;  // each run answers for its own expectations
    for (const auto& line : lines) {
        current_ = &line;
        std::size_t argStart = 0;
        const Command* cmd = Lookup(line.words, argStart);
        try {
            cmd->handle(Args(line.words.begin() + static_cast<long>(argStart), line.words.end()));
        } catch (const std::exception& e) {
            out_ << "error: script line " << line.number << ": " << e.what() << "\n";
            out_.flush();
            return 2;
        }
        out_.flush();
        // Quitting is looked at after each line. The lines left over are not run and do not count
        // as failures.
        if (quit_ || Application::quitRequested()) break;
    }
    current_ = nullptr;
    return failed_ ? 1 : 0;
}

int ScriptRunner::RunText(const std::string& text) {
    std::vector<ScriptLine> lines;
    std::string error;
    if (!Parse(text, lines, error)) {
        out_ << "error: " << error << "\n";
        return 2;
    }
    return Run(lines);
}

// The tiny allowance absorbs rounding in the summed frame times: sixty frames of 1/60 s may add up
// to a hair under 1, and would otherwise cost one frame more. Waiting 0 seconds runs no frame.
void ScriptRunner::WaitSeconds(double seconds) {
    double end = Time::unscaledTime() + seconds - 1e-9;
    while (Time::unscaledTime() < end && !Application::quitRequested()) Frame();
}

// Does not throw, so one run can report several failures. The "?" stands in when no script line is
// running.
void ScriptRunner::Expect(bool held) {
    if (held) return;
    failed_ = true;
    out_ << "expect failed: " << (current_ ? current_->text : std::string("?")) << "\n";
}

Object& ScriptRunner::ActiveObject(const std::string& name) const {
    Object* o = engine_.Find(name);
    if (!o) throw ScriptError("no active object named \"" + name + "\"");
    return *o;
}

// An active object wins when several share the name; only then are all objects searched, the
// inactive ones among them. Null when there is none.
Object* ScriptRunner::AnyObject(const std::string& name) const {
    if (Object* o = engine_.Find(name)) return o;
    for (Object* o : engine_.AllObjects())
        if (o->name() == name) return o;
    return nullptr;
}

Vec2 ScriptRunner::WorldToScreen(Vec2 world) const {
    Camera* cam = Camera::main();
    if (!cam) throw ScriptError("the scene has no main camera");
    return cam->WorldToScreenPoint(Vec3(world)).xy();
}

// The hook, when set, answers for UI elements; an object it gives no point for is placed through
// the main camera, and without that camera this throws.
Vec2 ScriptRunner::ScreenPositionOf(Object& object) const {
    if (uiScreenPosition)
        if (auto p = uiScreenPosition(object)) return *p;
    return WorldToScreen(object.transform().position().xy());
}

// The move is queued before the press so that the press happens at the new point. The pointer
// stays down afterwards, and the caller has to queue the release.
void ScriptRunner::PressAt(Vec2 screen, Object* target) {
    if (target) engine_.PressOn(target);
    Input::QueuePointerMove(screen);
    Input::QueuePointerDown(screen);
    Frame();
}

void ScriptRunner::AddBuiltins() {
    auto none = ArgCount(0, 0);
    auto one = ArgCount(1, 1);

    AddCommand("wait", Numbers(1, 0, kMaxScriptSeconds),
               [this](const Args& a) { WaitSeconds(NumberArg(a[0], 0, kMaxScriptSeconds)); });
    AddCommand("frames", Counts(1, 0, kMaxScriptFrames), [this](const Args& a) {
        for (int i = 0, n = CountArg(a[0], 0, kMaxScriptFrames); i < n; ++i) Frame();
    });

    // A tap on a UI element lands on the screen where it shows, as a finger would: a button under
    // a panel gets nothing, the panel does. Anything else that takes presses (a pointer box, a
    // button on no canvas) gets the press straight; the rest is touched where it is.
    auto pressTarget = [this](Object& o) -> Object* {
        if (uiScreenPosition && uiScreenPosition(o)) return nullptr;
        auto* box = o.GetComponent<BoxCollider2D>();
        if ((box && box->enabled()) || o.GetComponent<Button>()) return &o;
        return nullptr;
    };
    // The point is taken once, before the press, because the press may move or destroy the object;
    // it is not touched again after PressAt. Press and release fall in separate frames.
    AddCommand("tap", one, [this, pressTarget](const Args& a) {
        Object& o = ActiveObject(a[0]);
        Vec2 s = ScreenPositionOf(o);
        PressAt(s, pressTarget(o));
        Input::QueuePointerUp(s);
        Frame();
    });
    // One argument is an object's name, two are world coordinates. The pointer stays down until a
    // release command.
    AddCommand("press", [](const Args& a) -> std::string {
        if (a.size() == 1) return {};
        return Numbers(2)(a);
    }, [this, pressTarget](const Args& a) {
        if (a.size() == 1) {
            Object& o = ActiveObject(a[0]);
            PressAt(ScreenPositionOf(o), pressTarget(o));
        } else {
            PressAt(WorldToScreen(WorldArg(a[0], a[1])), nullptr);
        }
    });
    AddCommand("move", Numbers(2), [this](const Args& a) {
        Input::QueuePointerMove(WorldToScreen(WorldArg(a[0], a[1])));
        Frame();
    });
    AddCommand("move-to", one, [this](const Args& a) {
        Input::QueuePointerMove(ScreenPositionOf(ActiveObject(a[0])));
        Frame();
    });
    AddCommand("release", none, [this](const Args&) {
        Input::QueuePointerUp(Input::mousePosition().xy());
        Frame();
    });
    // Negative values and non-numbers are called bad durations here; NumberProblem is left to
    // catch those above the maximum.
    AddCommand("drag", [](const Args& a) -> std::string {
        double v;
        if (a.size() != 3) return "takes NAME TO-NAME SECONDS";
        if (!ParseNumber(a[2], v) || v < 0) return "not a duration: " + a[2];
        return NumberProblem(a[2], 0, kMaxScriptSeconds, false);
    }, [this, pressTarget](const Args& a) {
        Object& from = ActiveObject(a[0]);
        Vec2 start = ScreenPositionOf(from);
        // Looked up before the press, so a wrong name fails with nothing held. The Ref lets the
        // loop notice when the target is destroyed by a frame it runs.
        Ref<Object> to = &ActiveObject(a[1]);
        const double seconds = NumberArg(a[2], 0, kMaxScriptSeconds);
        PressAt(start, pressTarget(from));
        double t0 = Time::unscaledTime();
        for (;;) {
            if (!to) throw ScriptError("\"" + a[1] + "\" went away during the drag");
            // Read afresh each frame so the drag follows a moving target. With SECONDS 0.5 and 0.2
            // s gone, f is 0.4 and the pointer is 40% of the way. A zero duration jumps straight
            // to the end instead of dividing by zero.
            Vec2 end = ScreenPositionOf(*to);
            double f = seconds <= 0 ? 1.0 : std::min(1.0, (Time::unscaledTime() - t0) / seconds);
            Input::QueuePointerMove(start + (end - start) * static_cast<float>(f));
            Frame();
            // Tested after the frame, so the game sees the pointer at the target before it is let
            // go.
            if (f >= 1.0) break;
        }
        Input::QueuePointerUp(Input::mousePosition().xy());
        Frame();
    });
    AddCommand("key", [](const Args& a) -> std::string {
        return a.size() == 1 && a[0] == "back" ? std::string() : std::string("takes back");
    }, [this](const Args&) {
        Input::QueueKeyDown(KeyCode::Escape);
        Frame();
        // Only queued: the release goes out with the next frame a later command runs.
        Input::QueueKeyUp(KeyCode::Escape);
    });
    AddCommand("focus", [](const Args& a) -> std::string {
        return a.size() == 1 && (a[0] == "on" || a[0] == "off") ? std::string() : std::string("takes on or off");
    }, [this](const Args& a) {
        bool on = a[0] == "on";
        Application::focused(on);
        engine_.QueueFocus(on);
        Frame();
    });
    // Calls the hook as it is at that moment, so one assigned after construction is used. No frame
    // runs here; a script has to wait before it expects the new scene.
    AddCommand("load", one, [this](const Args& a) { loadScene(a[0]); });
    AddCommand("quit", none, [this](const Args&) { quit_ = true; });

    AddCommand("print scene", none, [this](const Args&) { out_ << "scene: " << engine_.activeScene().name << "\n"; });
    AddCommand("print pref", one, [this](const Args& a) { out_ << "pref " << a[0] << ": " << Prefs::Describe(a[0]) << "\n"; });
    AddCommand("print prefs", none, [this](const Args&) {
        for (const auto& k : Prefs::Keys()) out_ << "pref " << k << ": " << Prefs::Describe(k) << "\n";
    });
    AddCommand("print objects", none, [this](const Args&) {
        for (Object* o : engine_.AllObjects())
            out_ << "object " << o->name() << ": " << (o->activeInHierarchy() ? "active" : "inactive") << "\n";
    });
    AddCommand("print log", none, [this](const Args&) {
        for (const auto& l : Log::Lines()) out_ << "log: " << l.text << "\n";
    });
    AddCommand("print position", one, [this](const Args& a) {
        Vec3 p = ActiveObject(a[0]).transform().position();
        out_ << "position " << a[0] << ": " << Fixed(p.x) << " " << Fixed(p.y) << "\n";
    });
    AddCommand("print text", one, [this](const Args& a) {
        auto* t = ActiveObject(a[0]).GetComponent<Text>();
        if (!t) throw ScriptError("\"" + a[0] + "\" has no label");
        out_ << "text " << a[0] << ": " << t->text() << "\n";
    });
    AddCommand("print tagged", one, [this](const Args& a) {
        auto objs = engine_.FindAllWithTag(a[0]);
        out_ << "tagged " << a[0] << ": " << objs.size();
        for (std::size_t i = 0; i < objs.size(); ++i) out_ << (i == 0 ? " " : ", ") << objs[i]->name();
        out_ << "\n";
    });

    AddCommand("expect scene", one, [this](const Args& a) { Expect(engine_.activeScene().name == a[0]); });
    // Compares text, so the expected value must be written just as "print pref" shows it.
    AddCommand("expect pref", ArgCount(2, 2), [this](const Args& a) { Expect(Prefs::Describe(a[0]) == a[1]); });
    AddCommand("expect active", one, [this](const Args& a) { Expect(engine_.Find(a[0]) != nullptr); });
    // The object has to exist: a missing one fails here and passes "expect gone".
    AddCommand("expect inactive", one, [this](const Args& a) {
        Object* o = AnyObject(a[0]);
        Expect(o && !o->activeInHierarchy() && !engine_.Find(a[0]));
    });
    AddCommand("expect exists", one, [this](const Args& a) { Expect(AnyObject(a[0]) != nullptr); });
    AddCommand("expect gone", one, [this](const Args& a) { Expect(AnyObject(a[0]) == nullptr); });
    // A missing object or label is a failed expectation and the script goes on, whereas "print
    // text" ends the run.
    AddCommand("expect text", ArgCount(2, 2), [this](const Args& a) {
        Object* o = engine_.Find(a[0]);
        auto* t = o ? o->GetComponent<Text>() : nullptr;
        Expect(t && t->text() == a[1]);
    });
    // The label is drawn: its object active and the label itself switched on.
    AddCommand("expect shown", one, [this](const Args& a) {
        Object* o = engine_.Find(a[0]);
        auto* t = o ? o->GetComponent<Text>() : nullptr;
        Expect(t && t->isActiveAndEnabled());
    });
    AddCommand("expect log", one, [this](const Args& a) { Expect(Log::Contains(a[0])); });
}

}  // namespace yapboz
