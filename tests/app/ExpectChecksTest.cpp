// The `expect` checks the end-to-end scripts rest on, each shown holding on a small state and
// failing on the same state where it must, through the real script runner and the game's commands.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/ScriptRunner.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/io/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "game/language/Diller.h"
#include "game/language/Sesler.h"
#include "game/puzzle/MainCameraComponents.h"
#include "game/puzzle/Yapisma.h"
#include "game/scenes/GameRegistry.h"
#include "game/stars/PlayerStats.h"

namespace yapboz {
// Declared by hand here, so the parameter lists must stay the same as in the definitions or the
// test will not link.
void AddLanguageCommands(ScriptRunner& runner);
void AddPuzzleCommands(ScriptRunner& runner);
void AddRewardCommands(ScriptRunner& runner);
}  // namespace yapboz

using namespace engine;
using namespace yapboz;

namespace {

// Builds one small scene whose objects carry the names the rows ask about, then runs script text
// against it. The language, the voices and the star count are static, so they outlive the engine
// and are reset both before and after the test.
class ExpectChecks : public ::testing::Test {
protected:
    void SetUp() override {
        Log::Clear();
        Log::MuteStderr(true);
        Prefs::Close();  // values in memory only
        ResetGameState();
        AddLanguageCommands(runner);
        AddPuzzleCommands(runner);
        AddRewardCommands(runner);
        // A star that no balloon brought.
        runner.AddCommand("gain star", ArgCount(0, 0), [](const ScriptRunner::Args&) {
            PlayerStats::YildizCount(PlayerStats::YildizCount() + 1);
        });
        // The lambda runs only when the scene is loaded below, so everything it creates belongs to
        // that scene.
        engine.RegisterScene("puzzle", [] {
            Object* cam = Object::Create("Main Camera");
            cam->tag("MainCamera");
            cam->AddComponent<Camera>()->orthographicSize = 5;
            cam->AddComponent<MainCameraComponents>();
            // One piece, neither playable nor placed.
            Object* piece = Object::Create("parca (1)");
            piece->tag("parca");
            // With its component disabled, this is the piece the rows call settling.
            piece->AddComponent<Yapisma>()->enabled(false);
            auto* name = Object::Create("label")->AddComponent<RichText>();
            name->text("Aslan");
            Object::Create("unlit label")->AddComponent<Text>()->enabled(false);
            Object::Create("hidden")->SetActive(false);
            Object::Create("stats")->AddComponent<PlayerStats>();  // saves when the game loses focus
            // The source is given no clip, which is why the voice row expects none while the voice
            // count is 1.
            Sesler::ses_dosyalari.push_back({"aslan", Object::Create("voice")->AddComponent<AudioSource>()});
        });
        engine.LoadFirstScene("puzzle");
        engine.Frame(1.0f / 60);  // the controller counts the piece
        Diller::language = Language::Turkish;
        // The label reads Aslan, the word for aslan. Having kedi here too makes the failing figure
        // row name a known figure with a different word.
        Diller::yapboz_dict = {{"aslan", "Aslan"}, {"kedi", "Kedi"}};
        // Comes after Log::Clear, so the log check has a line to find; stderr is muted, so it does
        // not clutter the test output.
        Log::Error("seen line");
    }
    void TearDown() override {
        ResetGameState();
        Prefs::Close();
        Log::MuteStderr(false);
    }
    int Run(const std::string& script) {
        // Emptied first, so that the output looked at afterwards comes from this run alone.
        out.str("");
        return runner.RunText(script);
    }

    Engine engine;
    std::ostringstream out;
    // Built from engine and out, so it must be declared after both. The callback advances the game
    // by a fixed sixtieth of a second, which keeps runs independent of the real clock.
    ScriptRunner runner{engine, [this] { engine.Frame(1.0f / 60); }, out};
};

TEST_F(ExpectChecks, EachHoldsOnTheStateItDescribesAndFailsWithExitOneOtherwise) {
    struct Row {
        const char* before;  // lines that make the state, run ahead of the check
        const char* holds;
        const char* fails;
    };
    // In the star rows, gain star lifts the count from 0 to 1 with no balloon popped, so the check
    // must fail, in the last row even after losing focus has saved the count.
    const Row rows[] = {
        {"", "expect pref ses_durumu none", "expect pref ses_durumu 0"},
        {"", "expect inactive hidden", "expect inactive label"},
        {"", "expect exists hidden", "expect exists ghost"},
        {"", "expect gone ghost", "expect gone hidden"},
        {"", "expect text label Aslan", "expect text label Kedi"},
        {"", "expect shown label", "expect shown \"unlit label\""},
        {"", "expect log \"seen line\"", "expect log \"never written\""},
        {"", "expect language Turkish", "expect language Arabic"},
        {"", "expect figure label aslan", "expect figure label kedi"},
        {"", "expect font label none", "expect font label ArapcaFontAsset"},
        {"", "expect rtl label off", "expect rtl label on"},
        {"", "expect voices 1", "expect voices 4"},
        {"", "expect voice aslan none", "expect voice aslan Sesler/Turkish/Hayvanlar/aslan"},
        {"", "expect pieces 1", "expect pieces 0"},
        {"", "expect piece \"parca (1)\" settling", "expect piece \"parca (1)\" placed"},
        {"mark stars\n", "expect stars popped", "gain star\nexpect stars popped"},
        {"mark stars\n", "expect stars saved", "gain star\nexpect stars saved"},
        {"mark stars\n", "expect stars saved", "gain star\nfocus off\nfocus on\nexpect stars saved"},
    };
    // The scene is built once for all rows, so a script that changed more than the star count
    // would affect the rows after it.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.fails);
        PlayerStats::YildizCount(0);  // nothing stored, nothing earned
        EXPECT_EQ(Run(std::string(row.before) + row.holds + "\n"), 0) << out.str();
        PlayerStats::YildizCount(0);
        EXPECT_EQ(Run(std::string(row.before) + row.fails + "\n"), 1) << out.str();
        // Only the last line of the script is the check. For "gain star\nexpect stars popped" the
        // newline is at 9, so the text from 10 is kept; with no newline, npos + 1 wraps to 0 and
        // the whole string is kept.
        const std::string failing = std::string(row.fails).substr(std::string(row.fails).rfind('\n') + 1);
        EXPECT_NE(out.str().find("expect failed: " + failing + "\n"), std::string::npos) << out.str();
    }
}

}  // namespace
