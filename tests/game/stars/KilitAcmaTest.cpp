/*
 * Checks that an unlock cut short by an exception still stores the lock and the reduced star count
 * together. Both cases pay 7 of 20 stars through KilidiAc while a callback throws, then close the
 * preferences and open the same directory again to see what was kept. The star count is static
 * state, so the fixture resets it around the test.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/io/Prefs.h"
#include "game/stars/KilitAcma.h"
#include "game/stars/PlayerStats.h"

using namespace engine;
using namespace yapboz;
namespace fs = std::filesystem;

namespace {

class UnlockSaves : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep runs at the same time out of each other's
        // directory.
        dir = fs::temp_directory_path() / ("yapboz-kilit-acma-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        PlayerStats::ResetForNewRun();
    }
    void TearDown() override {
        Prefs::Close();
        PlayerStats::ResetForNewRun();
        fs::remove_all(dir);
    }
    fs::path dir;
};

}  // namespace

TEST_F(UnlockSaves, AListenerThatThrowsStillLeavesTheStarsTakenWithTheLockOnDisk) {
    struct Case {
        const char* where;
        bool inBetween;  // the screen's step between the two, or a listener of the count
    };
    for (Case c : {Case{"between lock and stars", true}, Case{"a count listener", false}}) {
        SCOPED_TRACE(c.where);
        fs::remove_all(dir);
        Prefs::Open(dir);
        PlayerStats::ResetForNewRun();
        PlayerStats::YildizCount(20);
        PlayerStats::SaveYildizCount();
        auto fail = [] { throw std::runtime_error("listener failed"); };
        // Subscribed only after the count is set to 20: assigning notifies too, so an earlier
        // listener would throw during the setup.
        if (!c.inBetween) PlayerStats::YildizCountChanged.Subscribe([fail](int) { fail(); });
        EXPECT_THROW(KilidiAc("kedi_kilitli_button", 7, c.inBetween ? std::function<void()>(fail) : nullptr),
                     std::runtime_error);
        EXPECT_EQ(PlayerStats::YildizCount(), 13);
        Prefs::Close();

        Prefs::Open(dir);
        EXPECT_EQ(Prefs::GetInt("kedi_kilitli_button"), 1);
        EXPECT_EQ(Prefs::GetInt("yildiz_count"), 13) << "the lock was stored without the stars it cost";
        Prefs::Close();
    }
}
