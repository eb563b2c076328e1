/*
 * Runs short text scripts against a live engine and checks the exit code, the printed text and the
 * effect on objects, input and scenes. The fixture builds a small start scene and gives the runner
 * a callback that advances the engine by 1/60 s, so commands that take time move the same clock
 * the tests read. The whole script is parsed before its first line runs. Exit code 0 means
 * success, 1 that an expectation failed, and 2 that the script was bad or had to stop.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "app/ScriptRunner.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/io/Prefs.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UiPicking.h"

using namespace engine;
using yapboz::ScriptRunner;

namespace {

class Scripts : public ::testing::Test {
protected:
    void SetUp() override {
        Log::Clear();
        Log::MuteStderr(true);
        // Prefs are reached through static calls, and one test expects dil to be absent while
        // another sets it, so each test begins by closing the store.
        Prefs::Close();
        engine.RegisterScene("start", [] {
            Object* cam = Object::Create("Main Camera");
            cam->tag("MainCamera");
            cam->AddComponent<Camera>()->orthographicSize = 5;
            Object::Create("label")->AddComponent<Text>()->text("Merhaba dünya");
            // Gives the scene an object that exists but is not active, which "expect exists" and
            // "expect inactive" have to tell apart from a missing one.
            Object* hidden = Object::Create("hidden");
            hidden->SetActive(false);
        });
        engine.RegisterScene("other", [] {});
        engine.LoadFirstScene("start");
    }
    void TearDown() override { Log::MuteStderr(false); }
    int Run(const std::string& script) {
        // Emptied first, so the text a test compares comes from its latest run alone.
        out.str("");
        return runner.RunText(script);
    }

    Engine engine;
    std::ostringstream out;
    ScriptRunner runner{engine, [this] { engine.Frame(1.0f / 60); }, out};
};

}  // namespace

TEST_F(Scripts, BadLinesAreRefusedBeforeAnythingRunsNamingTheLine) {
    struct Row { const char* script; const char* message; };
    const Row rows[] = {
        {"wait 1\nfly away\n", "script line 2: unknown command: fly away"},
        {"wait soon\n", "script line 1: not a number: soon"},
        {"# comment\n\ntap \"parca (1)\n", "script line 3: unclosed quote"},
        {"expect pref onlykey\n", "script line 1: too few arguments"},
        {"key front\n", "script line 1: takes back"},
        {"drag a b -1\n", "script line 1: not a duration"},
        {"print\n", "script line 1: unknown command"},
    };
    for (const Row& row : rows) {
        std::int64_t frameBefore = Time::frameCount();
        EXPECT_EQ(Run(row.script), 2) << row.script;
        EXPECT_NE(out.str().find(row.message), std::string::npos) << out.str();
        EXPECT_EQ(Time::frameCount(), frameBefore) << "a bad script must not start running";
    }
}

TEST_F(Scripts, FailedExpectationsAreListedAndTheRunGoesOnToExitOne) {
    // The first and third expectations fail, and the run still reaches the print. The passing one
    // in between leaves no output.
    EXPECT_EQ(Run("expect scene other\nexpect text label \"Merhaba dünya\"\nexpect active nobody\nprint scene\n"), 1);
    EXPECT_EQ(out.str(), "expect failed: expect scene other\nexpect failed: expect active nobody\nscene: start\n");
}

TEST_F(Scripts, ExpectationsOnObjectsAndPrefs) {
    Prefs::SetInt("yildiz_count", 3);
    EXPECT_EQ(Run("expect inactive hidden\nexpect exists hidden\nexpect gone ghost\nexpect active label\n"
                  "expect pref yildiz_count 3\nexpect pref dil none\n"),
              0)
        << out.str();
}

TEST_F(Scripts, PrintsUseTheirFixedForms) {
    Object* cam = Object::Find("Main Camera");
    cam->tag("MainCamera");
    Object* t = Object::Find("label");
    t->tag("parca");
    t->transform().position({1.25f, -2, 0});
    Prefs::SetString("dil", "Arabic");
    // Positions have three decimals and no z. A tagged line gives the number of objects before
    // their names, and an unset pref reads "none".
    EXPECT_EQ(Run("print position label\nprint text label\nprint tagged parca\nprint pref dil\nprint pref absent\n"), 0);
    EXPECT_EQ(out.str(),
              "position label: 1.250 -2.000\ntext label: Merhaba dünya\ntagged parca: 1 label\npref dil: Arabic\n"
              "pref absent: none\n");
}

TEST_F(Scripts, MissingObjectStopsTheRunWithExitTwo) {
    EXPECT_EQ(Run("tap ghost\nprint scene\n"), 2);
    // The output has no "scene: start", so a missing target ends the script at once, unlike a
    // failed expectation.
    EXPECT_EQ(out.str(), "error: script line 1: no active object named \"ghost\"\n");
}

TEST_F(Scripts, TapReachesAButtonAndWaitAdvancesGameTime) {
    Object* b = Object::Create("ok button");
    auto* button = b->AddComponent<Button>();
    int clicks = 0;
    // The test sets up neither a picker nor a collider, yet the tap has to reach this handler.
    button->AddClick([&] { ++clicks; });
    double t0 = Time::time();
    EXPECT_EQ(Run("tap \"ok button\"\nwait 0.5\n"), 0) << out.str();
    EXPECT_EQ(clicks, 1);
    // The tap takes two frames, one for the press and one for the release, and the wait takes 30,
    // so 32 frames of 1/60 s pass.
    EXPECT_NEAR(Time::time() - t0, 0.5 + 2.0 / 60, 1e-6);
    button->interactable = false;
    Run("tap \"ok button\"\n");
    EXPECT_EQ(clicks, 1);
}

TEST_F(Scripts, DragMovesThePointerFromOneObjectToAnother) {
    struct Follow : Component {
        Vec3 last;
        bool down = false;
        void OnMouseDown() override { down = true; }
        // down is never reset, so last follows the pointer through the release and ends at the
        // drop point.
        void Update() override {
            if (down) last = Camera::main()->ScreenToWorldPoint(Input::mousePosition());
        }
    };
    Object* piece = Object::Create("piece");
    // The box is what the pointer hits, since no UI picker is installed in this test.
    piece->AddComponent<BoxCollider2D>()->size({1, 1});
    auto* f = piece->AddComponent<Follow>();
    Object::Create("place")->transform().position({3, 2, 0});
    EXPECT_EQ(Run("drag piece place 0.25\n"), 0) << out.str();
    EXPECT_TRUE(f->down);
    EXPECT_NEAR(f->last.x, 3, 1e-3);
    EXPECT_NEAR(f->last.y, 2, 1e-3);
}

TEST_F(Scripts, LoadGoesThroughTheGamesHookAndSwitchesLater) {
    std::string asked;
    // The runner leaves the switch to this hook, so a script load takes the path the owner of the
    // runner chooses.
    runner.loadScene = [&](const std::string& name) {
        asked = name;
        engine.LoadSceneAsync(name);
    };
    // "expect scene start" right after the load passes because the switch waits for a frame
    // boundary, which "frames 1" then supplies.
    EXPECT_EQ(Run("load other\nexpect scene start\nframes 1\nexpect scene other\n"), 0) << out.str();
    EXPECT_EQ(asked, "other");
}

TEST_F(Scripts, TapOnAButtonDoesWhatAFingerThereWouldDo) {
    InstallUiPicker(engine);
    // Tells the runner where a UI object lies on the screen. With the picker installed, a tap goes
    // to whatever is on top at that point and not straight to the named object.
    runner.uiScreenPosition = [](Object& o) { return UiScreenPosition(o); };
    Object* canvas = Object::Create("canvas");
    canvas->AddComponent<Canvas>()->renderMode = RenderMode::ScreenSpaceCamera;
    auto button = [canvas](const std::string& name, Vec2 at, Vec2 size, int* clicks) {
        Object* o = Object::Create(name, canvas);
        o->AddComponent<RectTransform>()->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, at, size);
        o->AddComponent<UIImage>();
        o->AddComponent<Button>()->AddClick([clicks] { ++*clicks; });
        return o;
    };
    int under = 0, cover = 0, off = 0;
    // Both sit at x -300. This one spans -400 to -200 and the cover -500 to -100, so the cover
    // hides it completely.
    button("under", {-300, 0}, {200, 200}, &under);
    Object* switchedOff = button("off", {300, 0}, {200, 200}, &off);
    switchedOff->GetComponent<Button>()->interactable = false;
    button("cover", {-300, 0}, {400, 400}, &cover);  // drawn later, so on top
    // Lets the new components start before the first tap.
    engine.Frame(1.0f / 60);

    EXPECT_EQ(Run("tap under\n"), 0) << out.str();
    EXPECT_EQ(under, 0) << "the hidden button gets nothing";
    EXPECT_EQ(cover, 1) << "the cover gets the finger";
    // Tapping a button that is switched off is no script error: the exit code is still 0 and the
    // click count stays at 0.
    EXPECT_EQ(Run("tap off\n"), 0) << out.str();
    EXPECT_EQ(off, 0);
}
