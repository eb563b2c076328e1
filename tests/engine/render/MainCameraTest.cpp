// Camera::main keeps its answer between scene changes; every change that can move the answer
// must be seen at once.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"

using namespace engine;

namespace {

struct Cameras {
    Object* holder;  // the parent of the first camera's object
    Object* first;
    Object* second;  // created later, also tagged
    Camera* a;
    Camera* b;
};

// Needs a live Engine, which both callers construct first. The first camera is made and tagged
// before the second, and the tests expect it to win while both qualify. The holder carries no
// camera, so deactivating it can reach the first one only through the parent chain.
Cameras Make() {
    Cameras c{};
    c.holder = Object::Create("holder");
    c.first = Object::Create("first", c.holder);
    c.first->tag("MainCamera");
    c.a = c.first->AddComponent<Camera>();
    c.second = Object::Create("second");
    c.second->tag("MainCamera");
    c.b = c.second->AddComponent<Camera>();
    return c;
}

TEST(MainCamera, FollowsEveryChangeThatMovesIt) {
    struct Case {
        std::string change;
        std::function<void(Cameras&)> apply;
        // A 3 falls through to the last branch of the checks, which looks for the camera on the
        // object named "late", since that object exists only inside its own case.
        int expected;  // 0 none, 1 the first camera, 2 the second
    };
    const std::vector<Case> cases = {
        {"nothing", [](Cameras&) {}, 1},
        {"first retagged", [](Cameras& c) { c.first->tag("Untagged"); }, 2},
        {"first camera disabled", [](Cameras& c) { c.a->enabled(false); }, 2},
        {"first object deactivated", [](Cameras& c) { c.first->SetActive(false); }, 2},
        {"its parent deactivated", [](Cameras& c) { c.holder->SetActive(false); }, 2},
        {"moved under an inactive parent", [](Cameras& c) {
             // The first object's own active flag is never touched here; only its new parent's
             // state can disqualify it.
             Object* off = Object::Create("off");
             off->SetActive(false);
             c.first->SetParent(off);
         }, 2},
        {"first object destroyed", [](Cameras& c) { Destroy(c.first); }, 2},
        {"first camera destroyed", [](Cameras& c) { Destroy(c.a); }, 2},
        {"both disabled", [](Cameras& c) { c.a->enabled(false); c.b->enabled(false); }, 0},
        {"a camera added before the first on an untagged object that is then tagged", [](Cameras& c) {
             // With both tags gone neither original camera qualifies. The new camera is added
             // while its object is still untagged, so the tagging comes last and must itself move
             // the answer.
             c.first->tag("Untagged");
             c.second->tag("Untagged");
             Object* late = Object::Create("late");
             late->AddComponent<Camera>();
             late->tag("MainCamera");
         }, 3},
    };
    for (const Case& k : cases) {
        // A fresh engine for each case keeps one case's retagged or destroyed objects out of the
        // next.
        Engine e;
        Cameras c = Make();
        ASSERT_EQ(Camera::main(), c.a) << k.change;  // asked once, so the answer is kept
        k.apply(c);
        // Asked before any frame runs, so a destroyed object or camera must already be passed over
        // while its destruction is still pending.
        Camera* now = Camera::main();
        if (k.expected == 0) EXPECT_EQ(now, nullptr) << k.change;
        else if (k.expected == 1) EXPECT_EQ(now, c.a) << k.change;
        else if (k.expected == 2) EXPECT_EQ(now, c.b) << k.change;
        else EXPECT_EQ(now->gameObject().name(), "late") << k.change;
        e.RunFrames(1);  // the destructions take effect; the answer must hold
        // No case expecting 2 touches the second camera, so its pointer is still good after the
        // frame, when the first may be gone.
        if (k.expected == 2) {
            EXPECT_EQ(Camera::main(), c.b) << k.change << ", after the frame";
        }
    }
}

TEST(MainCamera, ANewEngineNeverSeesTheLastOnesCamera) {
    {
        Engine e;
        Make();
        // Shows a camera was really found here, so the null below means something.
        ASSERT_NE(Camera::main(), nullptr);
    }
    Engine e;
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST(MainCamera, CanvasesInDrawOrderFollowTheSceneAndTheirSortingOrder) {
    Engine e;
    Object* back = Object::Create("back");
    Canvas* b = back->AddComponent<Canvas>();
    Object* front = Object::Create("front");
    Canvas* f = front->AddComponent<Canvas>();
    f->sortingOrder = 1;
    EXPECT_EQ(Canvas::InDrawOrder(), (std::vector<Canvas*>{b, f}));
    b->sortingOrder = 2;  // a field, no change of the scene: still read
    EXPECT_EQ(Canvas::InDrawOrder(), (std::vector<Canvas*>{f, b}));
    front->SetActive(false);
    EXPECT_EQ(Canvas::InDrawOrder(), (std::vector<Canvas*>{b}));
    front->SetActive(true);
    back->SetParent(front);  // inside another canvas it is drawn as part of it
    EXPECT_EQ(Canvas::InDrawOrder(), (std::vector<Canvas*>{f}));
    // Created last and left at the default order, yet listed before the canvas with order 1:
    // sorting order outranks creation order.
    Object* more = Object::Create("more");
    Canvas* m = more->AddComponent<Canvas>();
    EXPECT_EQ(Canvas::InDrawOrder(), (std::vector<Canvas*>{m, f}));
}

}  // namespace
