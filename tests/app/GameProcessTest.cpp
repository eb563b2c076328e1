// The real game as a process: killed at random moments while it saves its stars, started twice on
// one data folder, and given command lines that must be refused.
//
// The kill loop runs YAPBOZ_KILLS times (50 unless set; YAPBOZ_KILLS=320 for a long run by hand).
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/io/Prefs.h"
#include "tests/engine/io/PngWriter.h"

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

// A running game whose standard output is read line by line.
class GameProcess {
public:
    explicit GameProcess(const std::vector<std::string>& args, const char* videoDriver = "dummy") {
        int out[2], err[2];
        if (::pipe(out) != 0 || ::pipe(err) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(out[1], 1);
            ::dup2(err[1], 2);
            ::close(out[0]);
            ::close(err[0]);
            std::vector<char*> argv;
            std::string binary = YAPBOZ_GAME_BINARY;
            argv.push_back(binary.data());
            std::vector<std::string> copy = args;
            for (auto& a : copy) argv.push_back(a.data());
            argv.push_back(nullptr);
            ::setenv("SDL_AUDIODRIVER", "dummy", 1);
            ::setenv("SDL_VIDEODRIVER", videoDriver, 1);
            ::execv(binary.c_str(), argv.data());
            ::_exit(127);
        }
        ::close(out[1]);
        ::close(err[1]);
        out_ = out[0];
        err_ = err[0];
        ::fcntl(out_, F_SETFL, O_NONBLOCK);
        ::fcntl(err_, F_SETFL, O_NONBLOCK);
    }
    ~GameProcess() {
        if (pid_ > 0 && !exited_) {
            ::kill(pid_, SIGKILL);
            Wait();
        }
        if (out_ >= 0) ::close(out_);
        if (err_ >= 0) ::close(err_);
    }
    bool started() const { return pid_ > 0; }

    // Reads what has arrived; waits up to `ms` for more. False once the output has ended.
    bool Pump(int ms) {
        pollfd fds[2] = {{out_, POLLIN, 0}, {err_, POLLIN, 0}};
        ::poll(fds, 2, ms);
        bool open = false;
        for (int fd : {out_, err_}) {
            char buf[4096];
            for (;;) {
                const ssize_t n = ::read(fd, buf, sizeof buf);
                if (n > 0) {
                    (fd == out_ ? stdout_ : stderr_).append(buf, static_cast<std::size_t>(n));
                    continue;
                }
                if (n < 0 && (errno == EAGAIN || errno == EINTR)) open = true;
                break;
            }
        }
        return open;
    }
    void Kill() {
        ::kill(pid_, SIGKILL);
        Wait();
        while (Pump(0)) {
        }
    }
    // The exit code, or -signal.
    int Wait() {
        if (!exited_) {
            int status = 0;
            ::waitpid(pid_, &status, 0);
            exited_ = true;
            code_ = WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
        }
        return code_;
    }
    // Waits for the game to end by itself; one still running after a minute is killed.
    int WaitForExit() {
        const auto deadline = Clock::now() + std::chrono::seconds(60);
        while (Pump(50) && Clock::now() < deadline) {
        }
        if (Clock::now() >= deadline) ::kill(pid_, SIGKILL);
        return Wait();
    }
    const std::string& out() const { return stdout_; }
    const std::string& err() const { return stderr_; }

private:
    pid_t pid_ = -1;
    int out_ = -1, err_ = -1;
    bool exited_ = false;
    int code_ = 0;
    std::string stdout_, stderr_;
};

// The numbers after each "prefix" line of the output, in order.
std::vector<long> Values(const std::string& out, const std::string& prefix) {
    std::vector<long> v;
    std::size_t at = 0;
    while ((at = out.find(prefix, at)) != std::string::npos) {
        if (at == 0 || out[at - 1] == '\n') {
            const std::size_t end = out.find('\n', at);
            if (end == std::string::npos) break;  // cut off by the kill: not a whole line
            v.push_back(std::strtol(out.c_str() + at + prefix.size(), nullptr, 10));
        }
        at += prefix.size();
    }
    return v;
}

class GameProcessTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists(fs::path(YAPBOZ_BUILT_RESOURCES) / "Pictures/Figures/fil.png"))
            GTEST_SKIP() << "the figure pictures have not been built";
        dir = fs::temp_directory_path() / ("yapboz-process-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir / "data");
        MakeResources();
    }
    // The game's resources with a catalogue of one small puzzle, "top", quick to cut even in a
    // sanitizer build, so the runs spend their time saving.
    void MakeResources() {
        const fs::path built = YAPBOZ_BUILT_RESOURCES, res = dir / "resources";
        fs::create_directories(res / "Pictures" / "Figures");
        for (const auto& e : fs::directory_iterator(built))
            if (e.path().filename() != "catalogue.tsv" && e.path().filename() != "Pictures")
                fs::create_symlink(e.path(), res / e.path().filename());
        for (const auto& e : fs::directory_iterator(built / "Pictures"))
            if (e.path().filename() != "Figures") fs::create_symlink(e.path(), res / "Pictures" / e.path().filename());
        const auto png = pngtest::Png(96, 96);
        std::ofstream(res / "Pictures/Figures/top.png", std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), static_cast<long>(png.size()));
        std::ofstream(res / "catalogue.tsv") << "scene\tcategory\tfigure\tpicture\tgrid\tnext\tprice\n"
                                             << "top\tHayvanlar\taslan\tPictures/Figures/top\t2x2\t-\t0\n";
    }
    void TearDown() override {
        engine::Prefs::Close();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    std::string Script(const std::string& name, const std::string& text) {
        const fs::path file = dir / name;
        std::ofstream(file) << text;
        return file.string();
    }
    std::vector<std::string> Args(const std::string& script, const std::string& scene = "top") {
        return {"--headless", "--data-dir", (dir / "data").string(), "--resources", (dir / "resources").string(),
                "--seed", "7", "--scene", scene, "--script", script};
    }
    fs::path dir;
};

// The puzzle is solved, then each balloon popped is followed by a save (the game going to the
// background) and the stored count printed: a printed count is on disk.
std::string SavingScript() {
    std::string s = "print stars\nsolve\n";
    for (int i = 0; i < 28; ++i) s += "pop 1\nwait 0.2\nfocus off\nprint pref yildiz_count\nfocus on\n";
    return s;
}

TEST_F(GameProcessTest, KilledWhileSavingTheStoreReadsBackWholeAndNeverWithFewerStars) {
    const char* env = std::getenv("YAPBOZ_KILLS");
    const int kills = env ? std::max(1, std::atoi(env)) : 50;
    const std::string script = Script("save.txt", SavingScript());
    std::mt19937 random(static_cast<unsigned>(::getpid()));
    long stored = 0;  // what the store held after the last kill
    int killsDuringSaves = 0;
    for (int k = 0; k < kills; ++k) {
        SCOPED_TRACE("kill " + std::to_string(k + 1));
        GameProcess game(Args(script));
        ASSERT_TRUE(game.started());
        // From the first completed save on, the game saves every few frames; the kill falls
        // anywhere in that stretch (a whole run of it lasts well under the 150 ms drawn here).
        const auto deadline = Clock::now() + std::chrono::seconds(60);
        while (game.out().find("pref yildiz_count: ") == std::string::npos && Clock::now() < deadline)
            if (!game.Pump(5)) break;
        const auto killAt = Clock::now() + std::chrono::microseconds(std::uniform_int_distribution<int>(0, 150000)(random));
        while (Clock::now() < killAt)
            if (!game.Pump(1)) break;
        game.Kill();

        const std::vector<long> starts = Values(game.out(), "stars: ");
        ASSERT_FALSE(starts.empty()) << game.out() << game.err();
        EXPECT_EQ(starts.front(), stored) << "the game starts from what the store held";
        const std::vector<long> saved = Values(game.out(), "pref yildiz_count: ");
        const long lastSaved = saved.empty() ? stored : saved.back();
        killsDuringSaves += !saved.empty() && saved.size() < 28;

        // Read back as the next start would, watching for a store that had to be mended.
        engine::Log::Clear();
        engine::Log::MuteStderr(true);
        engine::Prefs::Open(dir / "data");
        engine::Log::MuteStderr(false);
        for (const auto& line : engine::Log::Lines())
            ADD_FAILURE() << "store not whole after the kill: " << line.text;
        const long now = engine::Prefs::GetInt("yildiz_count", 0);
        engine::Prefs::Close();
        // The last completed save, or a later one the kill cut short; no run earns more than
        // its 28 balloons.
        EXPECT_GE(now, lastSaved);
        EXPECT_LE(now, starts.front() + 28);
        for (const auto& entry : fs::directory_iterator(dir / "data"))
            EXPECT_EQ(entry.path().filename().string().find("damaged"), std::string::npos) << entry.path();
        stored = now;
        if (::testing::Test::HasFailure()) break;
    }
    std::printf("kill loop: %d kills, %d among the saves, %ld stars kept\n", kills, killsDuringSaves, stored);
    EXPECT_GT(killsDuringSaves, 0) << "no kill fell among the saves";
    EXPECT_GT(stored, 0) << "stars were earned and kept across the kills";
}

TEST_F(GameProcessTest, ASecondGameOnTheSameDataFolderSaysSoAndExitsTwo) {
    GameProcess first(Args(Script("long.txt", "print stars\nwait 3000\n")));
    ASSERT_TRUE(first.started());
    const auto deadline = Clock::now() + std::chrono::seconds(60);
    while (first.out().find("stars: ") == std::string::npos && Clock::now() < deadline)
        if (!first.Pump(5)) break;
    ASSERT_NE(first.out().find("stars: "), std::string::npos) << first.err();

    GameProcess second(Args(Script("short.txt", "print stars\n")));
    EXPECT_EQ(second.WaitForExit(), 2);
    EXPECT_NE(second.err().find("another game is using the data folder " + (dir / "data").string()), std::string::npos)
        << second.err();
    EXPECT_EQ(second.out(), "") << "it ran nothing";
    first.Kill();

    // Once the first is gone the folder is free again.
    GameProcess third(Args(Script("short.txt", "print stars\n")));
    EXPECT_EQ(third.WaitForExit(), 0) << third.err();
}

TEST_F(GameProcessTest, AScriptThatIsAFolderOrAWindowThatCannotOpenIsAnErrorWithExitTwo) {
    {
        GameProcess game(Args((dir / "data").string()));
        EXPECT_EQ(game.WaitForExit(), 2);
        EXPECT_NE(game.out().find("cannot read script " + (dir / "data").string() + ": it is a folder"),
                  std::string::npos)
            << game.out();
    }
    {
        // No video at all: a game to play with no window and no script would run unseen for ever.
        GameProcess game({"--data-dir", (dir / "data").string(), "--resources", YAPBOZ_BUILT_RESOURCES}, "no-such-driver");
        const int code = game.WaitForExit();
        EXPECT_EQ(code, 2) << game.err();
        EXPECT_NE(game.err().find("could not open a window"), std::string::npos) << game.err();
    }
}

TEST_F(GameProcessTest, AResourcesFolderWithoutTheGameIsOneClearErrorWithExitTwo) {
    fs::create_directories(dir / "empty");
    const std::pair<fs::path, const char*> cases[] = {
        {dir / "nonexistent", "no such folder"},
        {dir / "empty", "no game resources there (no puzzle catalogue)"},
    };
    for (const auto& [folder, why] : cases) {
        SCOPED_TRACE(folder.string());
        GameProcess game({"--headless", "--data-dir", (dir / "data").string(), "--resources", folder.string()});
        EXPECT_EQ(game.WaitForExit(), 2);
        EXPECT_EQ(game.err(), "yapboz: --resources " + folder.string() + ": " + why + "\n");
        EXPECT_EQ(game.out(), "");
    }
}

// A scene named on the command line is the first picture the window shows: the start scene
// before it runs its first frame (its components start as on a device) but is never drawn. A game
// started plainly still shows the start scene first. The start-up trace marks each step.
TEST_F(GameProcessTest, TheSceneAskedForIsTheFirstPictureTheWindowShows) {
    auto marks = [](const std::string& err) {
        std::vector<std::string> v;
        std::size_t at = 0;
        while ((at = err.find("start: ", at)) != std::string::npos) {
            const std::size_t ms = err.find(" ms ", at), end = err.find('\n', at);
            if (ms == std::string::npos || end == std::string::npos) break;
            v.push_back(err.substr(ms + 4, end - ms - 4));
            at = end;
        }
        return v;
    };
    auto run = [&](bool withScene) {
        std::vector<std::string> args = {"--window", "320x240", "--data-dir", (dir / "data").string(), "--resources",
                                         (dir / "resources").string(), "--seed", "7", "--script",
                                         Script("frames.txt", "frames 2\n")};
        if (withScene) args.insert(args.end(), {"--scene", "top"});
        ::setenv("YAPBOZ_TRACE_START", "1", 1);
        GameProcess game(args);
        ::unsetenv("YAPBOZ_TRACE_START");
        EXPECT_EQ(game.WaitForExit(), 0) << game.err();
        return marks(game.err());
    };
    const std::vector<std::string> scene = run(true);
    const std::vector<std::string> expected = {"main", "window open", "start scene built", "start scene's first frame run",
                                               "scene asked for built", "frame presented"};
    ASSERT_GE(scene.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(scene.begin(), scene.begin() + static_cast<long>(expected.size())), expected);

    const std::vector<std::string> plain = run(false);
    ASSERT_GE(plain.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(plain.begin(), plain.begin() + 4),
              (std::vector<std::string>{"main", "window open", "start scene built", "frame presented"}));
}

}  // namespace
