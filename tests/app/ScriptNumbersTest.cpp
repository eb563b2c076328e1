// Script numbers: one reading for a command's check and its run, and no number that time, frames,
// counts or positions cannot hold.
#include <gtest/gtest.h>

#include <sstream>

#include "app/ScriptRunner.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/io/Prefs.h"

using namespace engine;
using yapboz::ScriptRunner;

namespace yapboz {
// Declared by hand here; the signatures must match the definitions or the test will not link.
void AddLanguageCommands(ScriptRunner& runner);
void AddPuzzleCommands(ScriptRunner& runner);
void AddRewardCommands(ScriptRunner& runner);
void AddLockCommands(ScriptRunner& runner);
}  // namespace yapboz

namespace {

TEST(ScriptNumbers, ANumberIsReadOnceWithItsRange) {
    struct Row {
        const char* text;
        // Empty means the text must be refused, which is different from a count of 0.
        std::optional<int> count;  // as a whole number from 0 to 100
        std::optional<double> number;  // as a number from -1000 to 1000
    };
    // "2.5" is a number but not a count, while "1e1" is both, since its value is the whole number
    // 10. "3e9" is whole yet beyond both ranges, and "1e400" is too large even for a double. The
    // "-0" row does not check the sign, as -0.0 equals 0.0.
    const Row rows[] = {
        {"3", 3, 3.0},      {"1e1", 10, 10.0},    {"2.5", std::nullopt, 2.5}, {"-0", 0, -0.0},
        {"3e9", std::nullopt, std::nullopt},      {"1e308", std::nullopt, std::nullopt},
        {"-1", std::nullopt, -1.0},               {"nan", std::nullopt, std::nullopt},
        {"inf", std::nullopt, std::nullopt},      {"1e400", std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt},         {"7x", std::nullopt, std::nullopt},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.text);
        EXPECT_EQ(ScriptRunner::Count(r.text, 0, 100), r.count);
        EXPECT_EQ(ScriptRunner::Number(r.text, -1000, 1000), r.number);
    }
}

// Gives each test a runner with the language, puzzle, reward and lock commands on an engine of its
// own, so lines can be parsed alone or run for real.
class ScriptNumberLines : public ::testing::Test {
protected:
    void SetUp() override {
        Log::Clear();
        Log::MuteStderr(true);
        // The scene builds nothing; it is there so that the engine has one loaded when a script
        // runs frames.
        engine.RegisterScene("start", [] {});
        engine.LoadFirstScene("start");
        yapboz::AddLanguageCommands(runner);
        yapboz::AddPuzzleCommands(runner);
        yapboz::AddRewardCommands(runner);
        yapboz::AddLockCommands(runner);
    }
    // Muting outlives the fixture's own objects, so it has to be undone here or later tests would
    // stay silent.
    void TearDown() override { Log::MuteStderr(false); }
    // Parses one line without running it. Returns the parser's message, or an empty string when
    // the line is accepted.
    std::string Refusal(const std::string& line) {
        std::vector<yapboz::ScriptLine> lines;
        std::string error;
        return runner.Parse(line + "\n", lines, error) ? std::string() : error;
    }

    Engine engine;
    std::ostringstream out;
    // Members are built in the order they are declared, so engine and out must stay above the
    // runner that is given them. Each frame the script asks for is a fixed 1/60 s, which keeps
    // timing independent of the real clock.
    ScriptRunner runner{engine, [this] { engine.Frame(1.0f / 60); }, out};
};

TEST_F(ScriptNumberLines, OutOfRangeNumbersAreRefusedBeforeTheScriptRuns) {
    const struct {
        const char* line;
        const char* why;
    } refused[] = {
        {"wait 1e308", "out of range (0 to 3600): 1e308"},
        {"wait -1", "out of range"},
        {"frames 1e9", "out of range"},
        {"frames 2.5", "not a whole number: 2.5"},
        {"move 3e38 0", "out of range (-1000 to 1000): 3e38"},
        {"press 0 1e300", "out of range"},
        {"drag a b 1e300", "out of range (0 to 3600): 1e300"},
        {"solve 3e9", "not a piece count: 3e9 (out of range"},
        {"solve 2.5", "not a piece count: 2.5"},
        {"pop 3e9", "not a balloon count: 3e9 (out of range"},
        {"pop 0", "not a balloon count: 0"},
        {"expect pieces 1e12", "out of range"},
        {"expect voices -3", "out of range"},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.line);
        const std::string error = Refusal(r.line);
        EXPECT_NE(error.find(r.why), std::string::npos) << error;
    }
    // Includes the ends of ranges, such as 3600 seconds, 0 frames and a drag lasting 0 seconds,
    // and "solve" with its count left out.
    for (const char* fine : {"wait 0.5", "wait 3600", "frames 0", "move -12.5 7", "solve 1e1", "solve", "pop 2",
                             "pop all", "drag a b 0", "expect pieces 0"})
        EXPECT_EQ(Refusal(fine), "") << fine;
}

TEST_F(ScriptNumberLines, WhatTheCheckAcceptsTheRunReadsTheSameWay) {
    // 1e1 frames are ten frames, not the one that reading only its leading digits would give.
    const std::int64_t before = Time::frameCount();
    EXPECT_EQ(runner.RunText("frames 1e1\n"), 0) << out.str();
    EXPECT_EQ(Time::frameCount() - before, 10);
    // Measured as a difference, because the ten frames above have already moved the time on.
    const double t0 = Time::time();
    EXPECT_EQ(runner.RunText("wait 5e-1\n"), 0) << out.str();
    // A wait can only end on a frame, so it may miss 0.5 s by up to one frame of 1/60 s; the extra
    // 1e-6 is for rounding.
    EXPECT_NEAR(Time::time() - t0, 0.5, 1.0 / 60 + 1e-6);
}

TEST_F(ScriptNumberLines, SetPrefRefusesWhatTheStoreOrTheStarCountCannotHold) {
    // Starts from an empty store, so that the check for no keys below speaks only of the refused
    // lines.
    Prefs::DeleteAll();
    // The star count has its own range of 0 to 1000000, and any whole number must also fit 32
    // bits: 2147483648 is one above the greatest and -2147483649 one below the least.
    const struct {
        const char* line;
        const char* why;
    } refused[] = {
        {"set pref yildiz_count -7", "the star count is a whole number from 0 to 1000000"},
        {"set pref yildiz_count 1000001", "the star count is a whole number from 0 to 1000000"},
        {"set pref yildiz_count many", "the star count is a whole number"},
        {"set pref yildiz_count 2147483648", "beyond the whole numbers the store holds"},
        {"set pref tavuk_kilitli_button -2147483649", "beyond the whole numbers the store holds"},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.line);
        // The output is shared by all rows; without clearing it, an earlier row's message could
        // satisfy this one.
        out.str("");
        EXPECT_NE(runner.RunText(std::string(r.line) + "\n"), 0);
        EXPECT_NE(out.str().find(r.why), std::string::npos) << out.str();
        EXPECT_TRUE(Prefs::Keys().empty()) << "nothing is stored, not even as text";
    }
    // The limit of 1000000 itself is allowed, a negative number is fine for a key other than the
    // star count, and a word is stored as text.
    EXPECT_EQ(runner.RunText("set pref yildiz_count 1000000\nset pref tavuk_kilitli_button_fiyat -100\nset pref dil English\n"), 0)
        << out.str();
    EXPECT_EQ(Prefs::GetInt("yildiz_count"), 1000000);
    EXPECT_EQ(Prefs::GetInt("tavuk_kilitli_button_fiyat"), -100);
    EXPECT_EQ(Prefs::GetString("dil"), "English");
    Prefs::DeleteAll();
}

}  // namespace
