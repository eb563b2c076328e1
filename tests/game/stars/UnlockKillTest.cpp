// The unlock is the one place where the child's stars change hands: whenever the game dies during
// it (the system closing it in the background, a flat battery), the stored stars and the stored
// lock must agree. A child process unlocks a puzzle and is killed, once in each file step of every
// save the unlock makes, then at random moments of it; each time the parent reads what reached
// the disk. YAPBOZ_UNLOCK_KILL_RUNS sets the number of random kills (default 200).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <random>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/io/Prefs.h"
#include "engine/io/PrefsFiles.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/catalogue/Catalogue.h"
#include "game/pages/KilitPaneli.h"
#include "game/puzzle/MainCameraComponents.h"
#include "game/scenes/GameRegistry.h"
#include "game/stars/KilitKanvas.h"
#include "game/stars/NextSceneOpen.h"
#include "game/stars/PlayerStats.h"

using namespace engine;
using namespace yapboz;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kStars = 20;
constexpr int kPrice = 7;
constexpr const char* kLock = "kedi_kilitli_button";
constexpr int kSteps = 5;  // write, sync, keep, rename, sync folder

// What the child says down its pipe.
constexpr char kReady = 'r';   // the tap on the open button comes now
constexpr char kHalted = 'h';  // stopped at the step it was told to
constexpr char kDone = 'd';    // the unlock returned; the number of saves and its time follow

int RandomRuns() {
    const char* env = std::getenv("YAPBOZ_UNLOCK_KILL_RUNS");
    const int n = env ? std::atoi(env) : 0;
    return n > 0 ? n : 200;
}

// A killed process leaves what it wrote in the system's file cache, so a memory-backed folder
// shows the same outcomes as a disk without waiting for one.
fs::path Folder() {
    std::error_code ec;
    const fs::path base = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
    return base / ("yapboz-unlock-kill-" + std::to_string(::getpid()));
}

void Say(int fd, char c) {
    if (::write(fd, &c, 1) != 1) ::_exit(3);
}

// The real file steps, counting saves; at step `step` of save `save` (from 1) it says so and
// waits there for the kill.
class HaltAt : public PrefsFiles {
public:
    HaltAt(int save, int step, int fd) : save_(save), step_(step), fd_(fd) {}
    int saves = 0;

    bool Write(const fs::path& f, const std::string& content, std::string& error) override {
        ++saves;
        steps_ = 0;
        At();
        return PrefsFiles::Write(f, content, error);
    }
    bool Sync(const fs::path& f, std::string& error) override { return At(), PrefsFiles::Sync(f, error); }
    bool Keep(const fs::path& from, const fs::path& to, std::string& error) override {
        return At(), PrefsFiles::Keep(from, to, error);
    }
    bool Rename(const fs::path& from, const fs::path& to, std::string& error) override {
        return At(), PrefsFiles::Rename(from, to, error);
    }
    bool SyncFolder(const fs::path& folder, std::string& error) override {
        return At(), PrefsFiles::SyncFolder(folder, error);
    }

private:
    void At() {
        if (saves != save_ || steps_++ != step_) return;
        Say(fd_, kHalted);
        for (;;) ::pause();
    }
    int save_, step_, fd_;
    int steps_ = 0;
};

// The state before the unlock, with other keys around so the store is not trivially small.
void Prepare(const fs::path& dir) {
    fs::remove_all(dir);
    Prefs::Open(dir);
    {
        Prefs::Batch one;
        Prefs::SetInt(PlayerStats::yildizCountSaveName, kStars);
        Prefs::SetInt(kLock, 0);
        Prefs::SetInt(std::string(kLock) + "_fiyat", kPrice);
        for (int i = 0; i < 40; ++i) Prefs::SetInt("puzzle" + std::to_string(i) + "_kilitli_button", i % 2);
        Prefs::SetString("dil", "Turkish");
    }
    Prefs::Close();
}

// In the child: builds what the unlock needs and opens its panel, says the tap on the open button
// comes now, unlocks (halting at the given step of the given save, if any), says it is done.
[[noreturn]] void Unlock(const fs::path& dir, bool onThePage, int haltSave, int haltStep, int fd) {
    ::alarm(20);  // never outlive a parent that went away
    Log::MuteStderr(true);
    Prefs::Open(dir);
    PlayerStats::LoadYildizCount();
    PuzzleEntry kedi;
    kedi.scene = "kedi";
    kedi.category = YapbozTurleri::Hayvanlar;
    kedi.price = kPrice;
    SetCatalogue({kedi});
    Engine engine;
    std::function<void()> open, unlock;
    engine.RegisterScene("kedi", [] {});
    engine.RegisterScene("sayfa", [&] {
        if (onThePage) {
            Object* b = Object::Create("kedi");
            b->AddComponent<RectTransform>();
            SayfaKilitleri page = AddKilitler({{"kedi", kPrice, b->AddComponent<Button>(), nullptr}});
            Ref<KilitKanvas> kanvas = page.kilitKanvas;
            Ref<Object> lock = page.kilitler.at(0);
            open = [lock] { lock->GetComponent<Button>()->Click(); };  // the panel for this puzzle
            unlock = [kanvas] { kanvas->OpenLock(); };
        } else {
            MainCameraComponents::SonrakiSahne("kedi");
            Object* panel = Object::Create("Kanvas_Ileri_Kilit");
            panel->SetActive(false);
            auto* next = Object::Create("ileri")->AddComponent<NextSceneOpen>();
            next->Kanvas_Ileri_Kilit = panel;
            Ref<NextSceneOpen> n = next;
            open = [n] { n->Next(); };  // locked: the lock panel shows with its price
            unlock = [n] { n->OpenLock(); };
        }
    });
    engine.LoadFirstScene("sayfa");
    engine.RunFrames(1);
    open();
    HaltAt files(haltSave, haltStep, fd);
    Prefs::UseFiles(&files);
    Say(fd, kReady);
    const auto begun = Clock::now();
    unlock();
    const long long took = std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - begun).count();
    Say(fd, kDone);
    Say(fd, static_cast<char>(files.saves));
    if (::write(fd, &took, sizeof took) != sizeof took) ::_exit(3);
    ::_exit(0);
}

struct Outcome {
    bool paid = false;       // the lock and the stars both changed
    bool untouched = false;  // neither did
    std::string what;
};

Outcome ReadOutcome(const fs::path& dir) {
    Log::Clear();
    Prefs::Open(dir);
    const int stars = Prefs::GetInt(PlayerStats::yildizCountSaveName, -1);
    const int lock = Prefs::GetInt(kLock, -1);
    const bool damaged = Log::Contains("damaged");
    Prefs::Close();
    Outcome o;
    o.paid = !damaged && stars == kStars - kPrice && lock == 1;
    o.untouched = !damaged && stars == kStars && lock == 0;
    o.what = "stars " + std::to_string(stars) + ", lock " + std::to_string(lock) + (damaged ? ", damaged store" : "");
    return o;
}

struct Child {
    pid_t pid = -1;
    int fd = -1;
    bool ready = false;

    Child(const fs::path& dir, bool onThePage, int haltSave = 0, int haltStep = 0) {
        int p[2];
        if (::pipe(p) != 0) return;
        pid = ::fork();
        if (pid == 0) {
            ::close(p[0]);
            Unlock(dir, onThePage, haltSave, haltStep, p[1]);
        }
        ::close(p[1]);
        fd = p[0];
        ready = Next() == kReady;
    }
    char Next() const {
        char c = 0;
        return ::read(fd, &c, 1) == 1 ? c : 0;
    }
    Clock::duration Took() const {
        long long ns = 0;
        return ::read(fd, &ns, sizeof ns) == sizeof ns ? std::chrono::nanoseconds(ns) : Clock::duration::zero();
    }
    void Kill() const { ::kill(pid, SIGKILL); }
    // Waits for the end; true when it was killed.
    bool Reap() {
        int status = 0;
        ::waitpid(pid, &status, 0);
        ::close(fd);
        return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    }
};

class UnlockKill : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        Prefs::Close();
        ResetGameState();
        Log::MuteStderr(true);
    }
    void TearDown() override {
        fs::remove_all(dir);
        ResetGameState();
        Prefs::Close();
        Log::MuteStderr(false);
    }
    const fs::path dir = Folder();
};

TEST_P(UnlockKill, KilledInEachStepOfItsSavesTheStarsAndTheLockAgreeOnDisk) {
    // Left alone, the unlock pays and says how many saves it made.
    Prepare(dir);
    Child whole(dir, GetParam());
    ASSERT_TRUE(whole.ready);
    ASSERT_EQ(whole.Next(), kDone);
    const int saves = whole.Next();
    whole.Reap();
    Outcome done = ReadOutcome(dir);
    ASSERT_TRUE(done.paid) << done.what;
    ASSERT_GE(saves, 1);

    for (int save = 1; save <= saves; ++save)
        for (int step = 0; step < kSteps; ++step) {
            SCOPED_TRACE("save " + std::to_string(save) + " of " + std::to_string(saves) + ", step " + std::to_string(step));
            Prepare(dir);
            Child c(dir, GetParam(), save, step);
            ASSERT_TRUE(c.ready);
            ASSERT_EQ(c.Next(), kHalted);
            c.Kill();
            ASSERT_TRUE(c.Reap());
            Outcome o = ReadOutcome(dir);
            EXPECT_TRUE(o.paid || o.untouched) << o.what;
            // Until the new file takes the old one's place (step 3), nothing has changed.
            if (save == saves) {
                EXPECT_EQ(o.paid, step == 4) << o.what;
            }
        }
}

TEST_P(UnlockKill, KilledAtRandomMomentsTheStarsAndTheLockAgreeOnDisk) {
    // How long an unlock takes here, so the kills can be spread over it.
    Prepare(dir);
    Child whole(dir, GetParam());
    ASSERT_TRUE(whole.ready);
    ASSERT_EQ(whole.Next(), kDone);
    whole.Next();
    const auto took = whole.Took();
    whole.Reap();

    // The window widens or narrows until both outcomes turn up, so the write itself is crossed.
    std::mt19937 random(12345);
    auto window = std::max<Clock::duration>(took * 3 / 2, std::chrono::microseconds(50));
    int paid = 0, untouched = 0;
    const int runs = RandomRuns() / 2;  // half for each of the two places a child unlocks
    for (int run = 0; run < runs; ++run) {
        Prepare(dir);
        Child c(dir, GetParam());
        ASSERT_TRUE(c.ready);
        const auto start = Clock::now();
        const auto delay = Clock::duration(std::uniform_int_distribution<long long>(0, window.count())(random));
        while (Clock::now() - start < delay) {
        }
        c.Kill();
        c.Reap();
        Outcome o = ReadOutcome(dir);
        ASSERT_TRUE(o.paid || o.untouched) << "run " << run << ": " << o.what;
        paid += o.paid;
        untouched += o.untouched;
        if (run % 20 == 19 && !paid) window *= 2;
        if (run % 20 == 19 && !untouched) window /= 2;
    }
    EXPECT_GT(paid, 0);
    EXPECT_GT(untouched, 0);
    std::cout << "an unlock takes " << std::chrono::duration_cast<std::chrono::microseconds>(took).count() << " us; "
              << runs << " kills, " << paid << " after its write, " << untouched << " before it\n";
}

INSTANTIATE_TEST_SUITE_P(Both, UnlockKill, ::testing::Bool(), [](const ::testing::TestParamInfo<bool>& i) {
    return std::string(i.param ? "OnTheCategoryPage" : "OnTheEndOfPuzzleScreen");
});

}  // namespace
