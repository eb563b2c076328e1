// Automation commands of the navigation room: the scene history, a finger's swipe across the
// page, and what shows.
#include <cstdlib>

#include "app/ScriptRunner.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "game/common/YapbozTur.h"
#include "game/navigation/AlertDialog.h"
#include "game/navigation/GeriButton.h"
#include "game/navigation/SceneLoadScreen.h"
#include "game/navigation/Swiping.h"

namespace yapboz {
using namespace engine;

namespace {
// Joins the scene names with single spaces and adds none at either end, so the result can be
// compared directly with words joined the same way in `expect history`. An empty history gives an
// empty string.
std::string History() {
    std::string out;
    for (const auto& s : GeriButton::sceneler) out += (out.empty() ? "" : " ") + s;
    return out;
}

// The word "none" stands in when OncekiScene holds nothing, so a script can check that case with
// `expect previous none`.
std::string Previous() { return GeriButton::OncekiScene ? *GeriButton::OncekiScene : "none"; }

// Takes the first Swiping in the engine's object order whose object is active in the hierarchy.
// Null means no strip is showing, which each caller has to handle.
Swiping* StripOnScreen(ScriptRunner& r) {
    for (Object* o : r.engine().AllObjects())
        if (auto* s = o->GetComponent<Swiping>(); s && o->activeInHierarchy()) return s;
    return nullptr;
}

// A child's sweep: finger down at one side of the middle, across half the screen in a third of a
// second, lifted.
void Sweep(ScriptRunner& r, bool toTheLeft) {
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    // On a screen 800 wide, a sweep to the left runs from x 600 to x 200, and one to the right the
    // other way, both at half height.
    const Vec2 from{toTheLeft ? 0.75f * w : 0.25f * w, 0.5f * h};
    const Vec2 to{toTheLeft ? 0.25f * w : 0.75f * w, 0.5f * h};
    // The pointer is moved before it goes down, so the press lands at the start of the sweep and
    // not where the last command left it.
    Input::QueuePointerMove(from);
    Input::QueuePointerDown(from);
    r.Frame();
    constexpr int kSteps = 20;
    // Counting from 1 to kSteps makes the last move land exactly on `to`, where the release
    // follows. Each step gets its own frame, so the game sees a gradual drag and not one jump.
    for (int i = 1; i <= kSteps; ++i) {
        Input::QueuePointerMove(from + (to - from) * (static_cast<float>(i) / kSteps));
        r.Frame();
    }
    Input::QueuePointerUp(to);
    r.Frame();
}
}  // namespace

void AddNavigationCommands(ScriptRunner& runner) {
    ScriptRunner* r = &runner;
    auto none = ArgCount(0, 0);

    runner.AddCommand("print history", none, [r](const ScriptRunner::Args&) {
        r->out() << "history: " << History() << "\n" << "previous: " << Previous() << "\n";
    });
    // Takes any number of words, one per scene. With no words it expects an empty history.
    runner.AddCommand("expect history", [](const ScriptRunner::Args&) { return std::string(); },
                      [r](const ScriptRunner::Args& a) {
                          std::string want;
                          for (const auto& w : a) want += (want.empty() ? "" : " ") + w;
                          r->Expect(History() == want);
                      });
    runner.AddCommand("expect previous", ArgCount(1, 1), [r](const ScriptRunner::Args& a) { r->Expect(Previous() == a[0]); });
    runner.AddCommand("print category", none, [r](const ScriptRunner::Args&) {
        r->out() << "category: " << Name(YapbozTur::yapbozTuru) << "\n";
    });
    runner.AddCommand("expect category", ArgCount(1, 1), [r](const ScriptRunner::Args& a) {
        r->Expect(Name(YapbozTur::yapbozTuru) == a[0]);
    });
    runner.AddCommand("expect loading", ArgCount(1, 1), [r](const ScriptRunner::Args& a) {
        r->Expect(SceneLoadScreen::Showing() == (a[0] == "on"));
    });
    runner.AddCommand("expect dialog", ArgCount(1, 1), [r](const ScriptRunner::Args& a) {
        r->Expect(AlertDialog::isShowing == (a[0] == "on"));
    });
    runner.AddCommand("swipe", [](const ScriptRunner::Args& a) -> std::string {
        return a.size() == 1 && (a[0] == "left" || a[0] == "right") ? std::string() : std::string("takes left or right");
    }, [r](const ScriptRunner::Args& a) { Sweep(*r, a[0] == "left"); });
    // The child sweeps the pages until the named button shows (each sweep waits for its slide).
    runner.AddCommand("swipe-to", ArgCount(1, 1), [r](const ScriptRunner::Args& a) {
        // AnyObject also finds inactive objects, so the button may sit on a page that is switched
        // off.
        Object* target = r->AnyObject(a[0]);
        if (!target) throw ScriptError("no object named \"" + a[0] + "\"");
        Swiping* s = StripOnScreen(*r);
        // The page count limits the sweeps. Without a strip there are no tries, and the command
        // ends without an error, as it does when the sweeps run out.
        const int tries = s ? s->sayfa_sayisi : 0;
        for (int i = 0; i < tries && target; ++i) {
            const float x = r->ScreenPositionOf(*target).x;
            if (x >= 0 && x <= static_cast<float>(Screen::width())) break;
            // A button beyond the right edge needs a sweep to the left: at width 800, x 1200
            // sweeps left and x -400 sweeps right.
            Sweep(*r, x > static_cast<float>(Screen::width()));
            // The limit of 600 frames keeps a slide that does not finish from hanging the script.
            for (int f = 0; f < 600 && s && s->is_swiping; ++f) r->Frame();
        }
    });
    runner.AddCommand("print page", none, [r](const ScriptRunner::Args&) {
        Swiping* s = StripOnScreen(*r);
        if (!s) throw ScriptError("no page strip on screen");
        r->out() << "page: " << s->suanki_sayfa << " of " << s->sayfa_sayisi << (s->is_swiping ? " (sliding)" : "") << "\n";
    });
    runner.AddCommand("expect page", Numbers(1), [r](const ScriptRunner::Args& a) {
        Swiping* s = StripOnScreen(*r);
        // No strip on screen counts as a failed expectation here, while `print page` stops the
        // script.
        r->Expect(s && s->suanki_sayfa == std::atoi(a[0].c_str()));
    });
}

}  // namespace yapboz
