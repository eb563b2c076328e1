// The unlock is the one place where the child's stars change hands: whenever the game dies during
// it (the system closing it in the background, a flat battery), the stored stars and the stored
// lock must agree. Each run kills a process in the middle of an unlock at a random moment and then
// reads what reached the disk. YAPBOZ_UNLOCK_KILL_RUNS sets the number of runs (default 200).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/io/Prefs.h"
#include "engine/scene/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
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

int Runs() {
    const char* env = std::getenv("YAPBOZ_UNLOCK_KILL_RUNS");
    int n = env ? std::atoi(env) : 0;
    return n > 0 ? n : 200;
}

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

// In the child: builds what the unlock needs and opens its panel, tells the parent the tap on the
// open button comes now, unlocks, says it is done.
[[noreturn]] void Unlock(const fs::path& dir, bool onThePage, int ready, int done) {
    Log::MuteStderr(true);
    Prefs::Open(dir);
    PlayerStats::LoadYildizCount();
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
            open = [n] { n->Next(); };  // locked: the lock panel shows with the stored price
            unlock = [n] { n->OpenLock(); };
        }
    });
    engine.LoadFirstScene("sayfa");
    engine.RunFrames(1);
    open();
    char byte = 1;
    if (::write(ready, &byte, 1) != 1) ::_exit(3);
    unlock();
    if (::write(done, &byte, 1) != 1) ::_exit(3);
    ::_exit(0);
}

struct Outcome {
    bool paid;     // the lock and the stars both changed
    bool untouched;
    std::string what;
};

Outcome Read(const fs::path& dir) {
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

// One unlock in a child killed `delay` after it began (never, when negative); how long it took
// when it was left to finish.
Outcome RunOnce(const fs::path& dir, bool onThePage, Clock::duration delay, Clock::duration* took) {
    Prepare(dir);
    int ready[2], done[2];
    if (::pipe(ready) != 0 || ::pipe(done) != 0) ADD_FAILURE() << "no pipe";
    pid_t child = ::fork();
    if (child == 0) {
        ::close(ready[0]);
        ::close(done[0]);
        Unlock(dir, onThePage, ready[1], done[1]);
    }
    ::close(ready[1]);
    ::close(done[1]);
    char byte;
    const bool started = ::read(ready[0], &byte, 1) == 1;
    const auto begun = Clock::now();
    if (started && delay >= Clock::duration::zero()) {
        while (Clock::now() - begun < delay) {
        }
        ::kill(child, SIGKILL);
    } else if (started && ::read(done[0], &byte, 1) == 1 && took) {
        *took = Clock::now() - begun;
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ::close(ready[0]);
    ::close(done[0]);
    EXPECT_TRUE(started) << "the child died before the unlock";
    return Read(dir);
}

// A killed process leaves what it wrote in the system's file cache, so a memory-backed folder
// shows the same outcomes as a disk without waiting for one.
fs::path Folder() {
    std::error_code ec;
    const fs::path base = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
    return base / ("yapboz-unlock-kill-" + std::to_string(::getpid()));
}

TEST(UnlockKill, KilledAtAnyMomentOfAnUnlockTheStarsAndTheLockAgreeOnDisk) {
    const fs::path dir = Folder();
    Prefs::Close();
    ResetGameState();

    for (bool onThePage : {true, false}) {
        SCOPED_TRACE(onThePage ? "category page" : "end-of-puzzle screen");
        // Left alone, the unlock pays: this also measures how long it takes here.
        Clock::duration took{};
        Outcome whole = RunOnce(dir, onThePage, Clock::duration(-1), &took);
        ASSERT_TRUE(whole.paid) << whole.what;

        // Kill moments spread over the unlock and a little after; the window widens or narrows
        // until both outcomes turn up, so the moment of the write itself is surely crossed.
        std::mt19937 random(12345);
        auto window = std::max<Clock::duration>(took * 3 / 2, std::chrono::microseconds(50));
        int paid = 0, untouched = 0;
        const int runs = Runs() / 2;
        for (int run = 0; run < runs; ++run) {
            std::uniform_int_distribution<long long> at(0, window.count());
            Outcome o = RunOnce(dir, onThePage, Clock::duration(at(random)), nullptr);
            ASSERT_TRUE(o.paid || o.untouched) << "run " << run << ": " << o.what;
            paid += o.paid;
            untouched += o.untouched;
            if (run % 20 == 19 && !paid) window *= 2;
            if (run % 20 == 19 && !untouched) window /= 2;
        }
        EXPECT_GT(paid, 0);
        EXPECT_GT(untouched, 0);
        std::cout << (onThePage ? "category page" : "end-of-puzzle screen") << ": an unlock takes "
                  << std::chrono::duration_cast<std::chrono::microseconds>(took).count() << " us; " << runs << " kills, "
                  << paid << " after its write, " << untouched << " before it\n";
    }
    fs::remove_all(dir);
    ResetGameState();
}

}  // namespace
