// The family photos for scripts: adding a file as a parent would once past the gate, listing and
// removing the kept photos, and the parent gate itself, answered right or wrong or tapped at
// random as a child would.
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>

#include "app/ScriptRunner.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/io/PhotoStore.h"
#include "engine/platform/Screen.h"
#include "game/photos/ParentGate.h"
#include "game/photos/PhotoAlbum.h"
#include "game/photos/PhotoPanels.h"

namespace yapboz {
using namespace engine;

namespace {
ParentGate* GateHere() {
    PhotoSettings* settings = PhotoSettings::instance.get();
    return settings ? settings->gate.get() : nullptr;
}

ParentGate& Gate() {
    ParentGate* gate = GateHere();
    if (!gate) throw ScriptError("no parent gate here (the home page has it)");
    return *gate;
}

void TapAt(ScriptRunner& runner, Vec2 screen) {
    Input::QueuePointerMove(screen);
    Input::QueuePointerDown(screen);
    runner.Frame();
    Input::QueuePointerUp(screen);
    runner.Frame();
}

// The most memory the process has held so far (VmHWM), in kilobytes; 0 where it cannot be read.
long PeakResidentKB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
    return 0;
}

void TapObject(ScriptRunner& runner, const std::string& name) { TapAt(runner, runner.ScreenPositionOf(runner.ActiveObject(name))); }
}  // namespace

void AddPhotoCommands(ScriptRunner& runner) {
    ScriptRunner* r = &runner;
    runner.AddCommand("add photo", ArgCount(1, 1), [r](const ScriptRunner::Args& a) {
        int id = 0;
        PhotoSettings* settings = PhotoSettings::instance.get();
        const PhotoProblem problem = settings ? settings->AddAsParent(a[0], id) : AddPhotoFile(a[0], id);
        if (problem == PhotoProblem::None) r->out() << "photo added: " << id << "\n";
        else r->out() << "photo refused: " << PhotoProblemName(problem) << " (" << MessageFor(problem).key << ")\n";
        r->Frame();
    });
    runner.AddCommand("print photos", ArgCount(0, 0), [r](const ScriptRunner::Args&) {
        const auto& photos = PhotoStore::List();
        r->out() << "photos: " << photos.size() << "\n";
        for (const StoredPhoto& p : photos) r->out() << "photo " << p.id << ": " << p.width << "x" << p.height << "\n";
    });
    runner.AddCommand("remove photo", Counts(1, 1, 999999), [r](const ScriptRunner::Args& a) {
        const int id = *ScriptRunner::Count(a[0], 1, 999999);
        if (!RemovePhoto(id)) throw ScriptError("no photo " + a[0]);
        r->out() << "photo removed: " << id << "\n";
    });
    runner.AddCommand("print peak", ArgCount(0, 0), [r](const ScriptRunner::Args&) {
        r->out() << "peak memory: " << PeakResidentKB() << "\n";
    });
    runner.AddCommand("print gate", ArgCount(0, 0), [r](const ScriptRunner::Args&) {
        ParentGate* gate = GateHere();
        r->out() << "gate: " << (gate && gate->shown() ? "shown" : "hidden") << "\n";
    });
    // Taps the key of the next digit the gate asks for, or of one it does not.
    runner.AddCommand("answer gate", [](const ScriptRunner::Args& a) -> std::string {
        return a.size() == 1 && (a[0] == "right" || a[0] == "wrong") ? std::string() : std::string("takes right or wrong");
    }, [r](const ScriptRunner::Args& a) {
        ParentGate& gate = Gate();
        if (!gate.shown()) throw ScriptError("the gate is not shown");
        const int next = gate.answer()[static_cast<std::size_t>(gate.progress())];
        const int digit = a[0] == "right" ? next : next % 9 + 1;
        TapObject(*r, "kapi_rakam (" + std::to_string(digit) + ")");
    });
    // TRIES times: the photo panel's button opens the gate, and up to TAPS taps land anywhere on
    // the screen, as a child's would, until it closes. Prints how often it opened.
    runner.AddCommand("try gate", Counts(2, 1, 100000), [r](const ScriptRunner::Args& a) {
        const int tries = *ScriptRunner::Count(a[0], 1, 100000), taps = *ScriptRunner::Count(a[1], 1, 100000);
        int opened = 0, closed = 0;
        for (int t = 0; t < tries; ++t) {
            PhotoSettings* settings = PhotoSettings::instance.get();
            if (!settings) throw ScriptError("no photo panel here (the home page has it)");
            settings->OpenPanel();
            r->Frame();
            for (int k = 0; k < taps && Gate().shown(); ++k) {
                const Vec2 at{Random::Range(0.0f, static_cast<float>(Screen::width())), Random::Range(0.0f, static_cast<float>(Screen::height()))};
                TapAt(*r, at);
            }
            Object* panel = settings->panel.get();
            if (panel && panel->activeInHierarchy()) {
                ++opened;
                settings->ClosePanel();
            }
            if (!Gate().shown()) ++closed;  // by three wrong keys or a tap beside the card
            Gate().Close();
            r->Frame();
        }
        r->out() << "gate opened: " << opened << " of " << tries << " (closed before the taps ran out: " << closed << ")\n";
    });
}

}  // namespace yapboz
