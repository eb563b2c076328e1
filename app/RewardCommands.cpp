// Automation for the reward: pop the balloons through the real pointer path, and read and check
// the star count.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/ScriptRunner.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/io/Prefs.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/platform/Screen.h"
#include "game/puzzle/Balon.h"
#include "game/stars/PlayerStats.h"

namespace yapboz {
using namespace engine;

namespace {

constexpr double kBalloonTimeout = 30;  // game seconds to wait for balloons to appear

// What the script has done since `mark stars`, or since its first pop: the count in memory and
// the stored count (0 when none is stored) then, and the pops since.
struct Tally {
    std::optional<int> markedCount;
    std::optional<int> markedStored;
    int pops = 0;
};

int StoredStars() { return Prefs::GetInt(PlayerStats::yildizCountSaveName, 0); }

// Balloons a finger could tap now: shown on the screen, started (with their tap box), not
// already popped; oldest first.
std::vector<Ref<Object>> BalloonsPresent(ScriptRunner& runner) {
    std::vector<Ref<Object>> out;
    for (Object* o : runner.engine().AllObjects()) {
        auto* balon = o->GetComponent<Balon>();
        if (!balon || !balon->isActiveAndEnabled() || o->destroyPending() || !o->GetComponent<BoxCollider2D>()) continue;
        Vec2 at = runner.ScreenPositionOf(*o);
        if (at.x < 0 || at.y < 0 || at.x > static_cast<float>(Screen::width()) || at.y > static_cast<float>(Screen::height())) continue;
        out.push_back(o);
    }
    return out;
}

// One tap: press on the balloon, release; true when it popped.
bool Pop(ScriptRunner& runner, Object& balloon) {
    Ref<Object> b = &balloon;
    Vec2 at = runner.ScreenPositionOf(balloon);
    runner.engine().PressOn(&balloon);
    Input::QueuePointerMove(at);
    Input::QueuePointerDown(at);
    runner.Frame();
    bool popped = !b || b->destroyPending();
    Input::QueuePointerUp(at);
    runner.Frame();
    return popped;
}

std::string TakesAllOrCount(const ScriptRunner::Args& a) {
    if (a.size() != 1) return "takes all or a number";
    if (a[0] == "all") return {};
    if (!ScriptRunner::Count(a[0], 1, kMaxScriptCount))
        return "not a balloon count: " + a[0] + " (" + ScriptRunner::NumberProblem(a[0], 1, kMaxScriptCount, true) + ")";
    return {};
}

}  // namespace

void AddRewardCommands(ScriptRunner& runner) {
    auto tally = std::make_shared<Tally>();

    // "pop all" taps every balloon on the screen now, one after another; "pop N" taps N, waiting
    // for balloons to rise into view when there are fewer.
    runner.AddCommand("pop", TakesAllOrCount, [&runner, tally](const ScriptRunner::Args& a) {
        if (!tally->markedCount) {
            tally->markedCount = PlayerStats::YildizCount();
            tally->markedStored = StoredStars();
        }
        int popped = 0;
        if (a[0] == "all") {
            for (const Ref<Object>& b : BalloonsPresent(runner))
                if (Object* balloon = b.get(); balloon && !balloon->destroyPending() && Pop(runner, *balloon)) ++popped;
        } else {
            const int wanted = ScriptRunner::Count(a[0], 1, kMaxScriptCount).value();
            const double until = Time::unscaledTime() + kBalloonTimeout;
            while (popped < wanted) {
                std::vector<Ref<Object>> present = BalloonsPresent(runner);
                if (present.empty()) {
                    if (Time::unscaledTime() >= until) throw ScriptError("only " + std::to_string(popped) + " balloons to pop");
                    runner.Frame();
                    continue;
                }
                if (Pop(runner, *present.front())) ++popped;
            }
        }
        tally->pops += popped;
        runner.out() << "popped: " << popped << "\n";
    });
    runner.AddCommand("print stars", ArgCount(0, 0), [&runner](const ScriptRunner::Args&) {
        runner.out() << "stars: " << PlayerStats::YildizCount() << "\n";
    });
    // Counting starts again from here: the count now, no pops yet.
    runner.AddCommand("mark stars", ArgCount(0, 0), [&runner, tally](const ScriptRunner::Args&) {
        *tally = Tally{PlayerStats::YildizCount(), StoredStars(), 0};
        runner.out() << "stars: " << *tally->markedCount << "\n";
    });
    // "popped": one star more in memory for every pop since the mark; "saved": the stored count
    // (0 when none is stored) is the count in memory and, after a mark or a pop, the stored count
    // then plus one for every pop since, so a first run has stored exactly its pops.
    runner.AddCommand("expect stars", [](const ScriptRunner::Args& a) -> std::string {
        return a.size() == 1 && (a[0] == "popped" || a[0] == "saved") ? std::string() : std::string("takes popped or saved");
    }, [&runner, tally](const ScriptRunner::Args& a) {
        if (a[0] == "popped") {
            runner.Expect(PlayerStats::YildizCount() == tally->markedCount.value_or(PlayerStats::YildizCount()) + tally->pops);
        } else {
            const int stored = StoredStars();
            runner.Expect(stored == PlayerStats::YildizCount() &&
                          (!tally->markedStored || stored == *tally->markedStored + tally->pops));
        }
    });
}

}  // namespace yapboz
