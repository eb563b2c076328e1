// Automation for puzzle play: solve a puzzle through the real pointer path, and read the pieces.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "app/ScriptRunner.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/puzzle/DragKod.h"
#include "game/puzzle/LevelBaslangic.h"
#include "game/puzzle/MainCameraComponents.h"
#include "game/puzzle/Yapisma.h"
#include "game/scenes/PuzzleTemplate.h"

namespace yapboz {
using namespace engine;

namespace {

constexpr double kPlayableTimeout = 30;  // game seconds for the opening to finish
constexpr double kRestTimeout = 5;       // for a piece to come home before it is picked up
constexpr double kGlideSeconds = 0.4;    // the finger's travel to the place
constexpr double kSnapTimeout = 5;       // holding at the place until the piece snaps

MainCameraComponents& Controller() {
    MainCameraComponents* c = MainCameraController();
    if (!c) throw ScriptError("the scene has no puzzle (no MainCameraComponents on the main camera)");
    return *c;
}

int PieceNumber(const Object& o) {
    const std::string& n = o.name();
    std::size_t open = n.find('(');
    return open == std::string::npos ? 0 : std::atoi(n.c_str() + open + 1);
}

// The pieces still in the scene, in number order.
std::vector<Object*> Pieces(Engine& engine) {
    std::vector<Object*> pieces = engine.FindAllWithTag("parca");
    std::stable_sort(pieces.begin(), pieces.end(), [](Object* a, Object* b) { return PieceNumber(*a) < PieceNumber(*b); });
    return pieces;
}

bool Placed(const Object& piece) { return piece.GetComponent<Yapisma>() == nullptr; }

// Draggable and snappable, with both components started.
bool Playable(const Object& piece) {
    auto* drag = piece.GetComponent<DragKod>();
    auto* snap = piece.GetComponent<Yapisma>();
    auto* box = piece.GetComponent<BoxCollider2D>();
    return drag && snap && box && drag->enabled() && snap->enabled() && drag->gameobject_sprite;
}

bool AtHome(Object& piece) {
    auto* drag = piece.GetComponent<DragKod>();
    return drag && (piece.transform().position().xy() - drag->transformFirstPos).sqrMagnitude() < kPositionEpsilonSqr;
}

std::string PieceState(Object& piece) {
    if (Placed(piece)) return "placed";
    if (!Playable(piece)) {
        for (Object* o : Engine::Current().AllObjects()) {
            auto* opening = o->GetComponent<LevelBaslangic>();
            if (!opening) continue;
            if (opening->dagitma) return "scattering";
            // Before its first frame the opening has not yet gathered the picture.
            if (opening->parcalarDagitikPos.empty()) return "showing";
        }
        Object* shadow = piece.GetChild(0);
        return shadow && !shadow->activeSelf() ? "showing" : "settling";
    }
    if (piece.GetComponent<DragKod>()->dragging) return "held";
    return AtHome(piece) ? "resting" : "returning";
}

Object& NamedPiece(ScriptRunner& runner, const std::string& name) {
    Object& o = runner.ActiveObject(name);
    if (!o.CompareTag("parca")) throw ScriptError("\"" + name + "\" is not a puzzle piece");
    return o;
}

// Advances frames until `done` holds; false when `seconds` of game time ran out first.
template <typename F>
bool FramesUntil(ScriptRunner& runner, double seconds, F done) {
    const double end = Time::unscaledTime() + seconds;
    while (!done()) {
        if (Time::unscaledTime() >= end) return false;
        runner.Frame();
    }
    return true;
}

// A point of the piece's box that the pointer reaches the piece at: no other pointer box of the
// same or a higher sorting order (and no UI element) covers it.
std::optional<Vec2> FreePointOn(ScriptRunner& runner, Object& piece) {
    auto* box = piece.GetComponent<BoxCollider2D>();
    auto* sr = piece.GetComponent<SpriteRenderer>();
    const int order = sr ? sr->sortingOrder : 0;
    std::vector<BoxCollider2D*> others;
    for (Object* o : runner.engine().AllObjects()) {
        if (o == &piece || !o->activeInHierarchy()) continue;
        for (auto* b : o->GetComponents<BoxCollider2D>()) {
            auto* osr = o->GetComponent<SpriteRenderer>();
            if (b->enabled() && (osr ? osr->sortingOrder : 0) >= order) others.push_back(b);
        }
    }
    const Vec2 centre = piece.transform().position().xy();
    const Vec2 half = box->size() * 0.45f;
    // Centre first, then outward rings.
    for (int ring = 0; ring <= 4; ++ring) {
        for (int i = -ring; i <= ring; ++i) {
            for (int j = -ring; j <= ring; ++j) {
                if (std::max(std::abs(i), std::abs(j)) != ring) continue;
                const Vec2 p{centre.x + half.x * static_cast<float>(i) / 4, centre.y + half.y * static_cast<float>(j) / 4};
                if (!box->OverlapPoint(p)) continue;
                bool covered = false;
                for (auto* b : others) covered = covered || b->OverlapPoint(p);
                if (covered) continue;
                if (runner.engine().uiPicker && runner.engine().uiPicker(runner.WorldToScreen(p))) continue;
                return p;
            }
        }
    }
    return std::nullopt;
}

// Presses the piece where the pointer reaches it, glides to the place and holds until it snaps.
void PlacePiece(ScriptRunner& runner, Object& piece) {
    const std::string name = piece.name();
    Ref<Object> ref = &piece;
    if (!FramesUntil(runner, kRestTimeout, [&] { return !ref || Placed(*ref) || AtHome(*ref); }))
        throw ScriptError("\"" + name + "\" did not come to rest");
    if (!ref || Placed(*ref)) return;
    auto start = FreePointOn(runner, piece);
    if (!start) throw ScriptError("\"" + name + "\" is covered everywhere");
    auto* drag = piece.GetComponent<DragKod>();
    const Vec2 home = drag->transformFirstPos;
    const Vec2 place = piece.GetComponent<Yapisma>()->backTransform->transform().position().xy();
    // Where the finger must go for the piece's target (home plus the finger's travel) to be its place.
    const Vec2 goal = place + (*start - home);

    Input::QueuePointerMove(runner.WorldToScreen(*start));
    Input::QueuePointerDown(runner.WorldToScreen(*start));
    runner.Frame();
    if (runner.engine().pressedObject() != ref.get()) {
        Object* got = runner.engine().pressedObject();
        throw ScriptError("pressing \"" + name + "\" reached " + (got ? "\"" + got->name() + "\"" : std::string("nothing")));
    }
    const double t0 = Time::unscaledTime();
    FramesUntil(runner, kGlideSeconds + 1.0, [&] {
        if (!ref || Placed(*ref)) return true;
        const double f = std::min(1.0, (Time::unscaledTime() - t0) / kGlideSeconds);
        Input::QueuePointerMove(runner.WorldToScreen(*start + (goal - *start) * static_cast<float>(f)));
        return f >= 1.0;
    });
    const bool snapped = FramesUntil(runner, kSnapTimeout, [&] { return !ref || Placed(*ref); });
    Input::QueuePointerUp(runner.WorldToScreen(goal));
    runner.Frame();
    if (!snapped) throw ScriptError("\"" + name + "\" did not snap at its place");
}

void Solve(ScriptRunner& runner, int count) {
    Controller();
    auto unplaced = [&] {
        std::vector<Object*> out;
        for (Object* p : Pieces(runner.engine()))
            if (!Placed(*p)) out.push_back(p);
        return out;
    };
    if (!FramesUntil(runner, kPlayableTimeout, [&] {
            for (Object* p : unplaced())
                if (!Playable(*p)) return false;
            return true;
        }))
        throw ScriptError("the pieces did not become playable");
    int placed = 0;
    for (Object* p : unplaced()) {
        if (count >= 0 && placed >= count) break;
        Ref<Object> ref = p;
        if (!ref || Placed(*p)) continue;
        PlacePiece(runner, *p);
        ++placed;
    }
    runner.out() << "solve: placed " << placed << ", " << Controller().ParcaSayisi() << " left\n";
}

}  // namespace

void AddPuzzleCommands(ScriptRunner& runner) {
    // solve [COUNT]: places every piece (or the first COUNT not yet placed), one after another.
    runner.AddCommand("solve", [](const ScriptRunner::Args& a) -> std::string {
        if (a.size() > 1) return "takes at most a piece count";
        if (a.size() == 1 && !ScriptRunner::Count(a[0], 0, kMaxScriptCount))
            return "not a piece count: " + a[0] + " (" + ScriptRunner::NumberProblem(a[0], 0, kMaxScriptCount, true) + ")";
        return {};
    }, [&runner](const ScriptRunner::Args& a) {
        Solve(runner, a.empty() ? -1 : ScriptRunner::Count(a[0], 0, kMaxScriptCount).value());
    });

    runner.AddCommand("print pieces", ArgCount(0, 0), [&runner](const ScriptRunner::Args&) {
        runner.out() << "pieces: " << Controller().ParcaSayisi() << " left\n";
        for (Object* p : Pieces(runner.engine())) {
            const Vec3 pos = p->transform().position();
            runner.out() << p->name() << ": " << PieceState(*p) << " at " << Fixed(pos.x) << " " << Fixed(pos.y) << "\n";
        }
    });

    // Each piece's opaque area in pixels of the 1920x1080 reference screen, placed or not.
    runner.AddCommand("print piece-areas", ArgCount(0, 0), [&runner](const ScriptRunner::Args&) {
        runner.out() << "piece-areas:";
        for (long long area : LastCutPieceAreas()) runner.out() << " " << area;
        runner.out() << "\n";
    });

    // expect piece-areas within RATIO: the largest piece's area is at most RATIO times the smallest's.
    runner.AddCommand("expect piece-areas", [](const ScriptRunner::Args& a) -> std::string {
        if (a.size() != 2 || a[0] != "within") return "takes \"within RATIO\"";
        if (!ScriptRunner::Count(a[1], 1, 100)) return "not a ratio: " + a[1] + " (" + ScriptRunner::NumberProblem(a[1], 1, 100, true) + ")";
        return {};
    }, [&runner](const ScriptRunner::Args& a) {
        const std::vector<long long> areas = LastCutPieceAreas();
        const auto [smallest, largest] = std::minmax_element(areas.begin(), areas.end());
        runner.Expect(!areas.empty() && *largest <= *smallest * ScriptRunner::Count(a[1], 1, 100).value());
    });

    runner.AddCommand("expect pieces", Counts(1, 0, kMaxScriptCount), [&runner](const ScriptRunner::Args& a) {
        runner.Expect(Controller().ParcaSayisi() == ScriptRunner::Count(a[0], 0, kMaxScriptCount).value());
    });

    // expect piece NAME STATE: showing, scattering, settling, resting, held, returning or placed.
    runner.AddCommand("expect piece", ArgCount(2, 2), [&runner](const ScriptRunner::Args& a) {
        runner.Expect(PieceState(NamedPiece(runner, a[0])) == a[1]);
    });
}

}  // namespace yapboz
