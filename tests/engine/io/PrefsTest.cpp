#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/core/Log.h"
#include "engine/io/Prefs.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

class PrefsStore : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("yapboz-prefs-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        Log::Clear();
        Log::MuteStderr(true);
    }
    void TearDown() override {
        Prefs::Close();
        fs::remove_all(dir);
        Log::MuteStderr(false);
    }
    void Write(const fs::path& file, const std::string& text) {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << text;
    }
    fs::path dir;
};

}  // namespace

TEST_F(PrefsStore, ValuesSurviveAReopenWithTypesAndOddCharacters) {
    Prefs::Open(dir);
    Prefs::SetInt("yildiz_count", 17);
    Prefs::SetInt("negative", -5);
    Prefs::SetString("dil", "Turkish");
    Prefs::SetString("tricky\tkey", "line one\nline two \\ end");
    Prefs::SetString("son_dt", "");
    Prefs::Close();

    Prefs::Open(dir);
    EXPECT_EQ(Prefs::GetInt("yildiz_count"), 17);
    EXPECT_EQ(Prefs::GetInt("negative"), -5);
    EXPECT_EQ(Prefs::GetString("dil"), "Turkish");
    EXPECT_EQ(Prefs::GetString("tricky\tkey"), "line one\nline two \\ end");
    EXPECT_TRUE(Prefs::HasKey("son_dt"));
    EXPECT_EQ(Prefs::GetInt("missing", 3), 3);
    EXPECT_EQ(Prefs::GetInt("dil", 9), 9);  // a string read as an integer gives the default
    EXPECT_EQ(Prefs::Describe("missing"), "none");
}

TEST_F(PrefsStore, DeleteKeyAndDeleteAllAreDurableToo) {
    Prefs::Open(dir);
    Prefs::SetInt("a", 1);
    Prefs::SetInt("b", 2);
    Prefs::DeleteKey("a");
    Prefs::Close();
    Prefs::Open(dir);
    EXPECT_FALSE(Prefs::HasKey("a"));
    EXPECT_TRUE(Prefs::HasKey("b"));
    Prefs::DeleteAll();
    Prefs::Close();
    Prefs::Open(dir);
    EXPECT_TRUE(Prefs::Keys().empty());
}

TEST_F(PrefsStore, DamagedFileIsReportedKeptAsideAndTheLastGoodCopyIsUsed) {
    Prefs::Open(dir);
    Prefs::SetInt("yildiz_count", 40);
    Prefs::SetInt("yildiz_count", 41);  // the backup now holds 40, the store 41
    Prefs::Close();
    Write(dir / "prefs.txt", "yapboz-prefs 1\ni\tyildiz_count\t4");  // cut short mid-line

    Prefs::Open(dir);
    EXPECT_EQ(Prefs::GetInt("yildiz_count"), 40);
    EXPECT_TRUE(Log::Contains("is damaged"));
    EXPECT_TRUE(Log::Contains("restored the last good copy"));
    EXPECT_TRUE(fs::exists(dir / "prefs.txt.damaged-1"));
}

TEST_F(PrefsStore, DamagedFileWithoutABackupIsNeverSilent) {
    fs::create_directories(dir);
    Write(dir / "prefs.txt", "\x01\x02 not a store");
    Prefs::Open(dir);
    EXPECT_FALSE(Prefs::HasKey("yildiz_count"));
    EXPECT_TRUE(Log::Contains("is damaged"));
    EXPECT_TRUE(fs::exists(dir / "prefs.txt.damaged-1"));
}

TEST_F(PrefsStore, TamperedValueFailsTheChecksum) {
    Prefs::Open(dir);
    Prefs::SetInt("yildiz_count", 12);
    Prefs::Close();
    std::ifstream in(dir / "prefs.txt");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    text.replace(text.find("\t12"), 3, "\t99");
    Write(dir / "prefs.txt", text);
    Prefs::Open(dir);
    EXPECT_NE(Prefs::GetInt("yildiz_count"), 99);
    EXPECT_TRUE(Log::Contains("is damaged"));
}

TEST_F(PrefsStore, HalfWrittenNewFileFromACrashIsIgnored) {
    Prefs::Open(dir);
    Prefs::SetInt("yildiz_count", 8);
    Prefs::Close();
    Write(dir / "prefs.txt.tmp", "yapboz-prefs 1\ni\tyildiz_cou");
    Prefs::Open(dir);
    EXPECT_EQ(Prefs::GetInt("yildiz_count"), 8);
}

TEST_F(PrefsStore, ProcessKilledMidWriteLeavesAWholeEarlierValue) {
    fs::create_directories(dir);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        Prefs::Open(dir);
        for (int i = 1;; ++i) {
            Prefs::SetString("padding", std::string(static_cast<std::size_t>(1000 + i % 5000), 'x'));
            Prefs::SetInt("yildiz_count", i);
        }
    }
    // Wait until it has written a few times, then kill it wherever it is.
    for (int i = 0; i < 200 && !fs::exists(dir / "prefs.txt.bak"); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);

    Prefs::Open(dir);
    EXPECT_GE(Prefs::GetInt("yildiz_count"), 1);
    EXPECT_FALSE(Log::Contains("is damaged"));
}

TEST_F(PrefsStore, UnwritableDataFolderIsReportedAndValuesStayInMemory) {
    fs::create_directories(dir);
    Write(dir / "a-file", "x");
    Prefs::Open(dir / "a-file" / "data");  // a folder under a plain file cannot exist
    Prefs::SetInt("yildiz_count", 5);
    EXPECT_EQ(Prefs::GetInt("yildiz_count"), 5);
    EXPECT_TRUE(Log::Contains("cannot create data folder"));
    EXPECT_TRUE(Log::Contains("could not save"));
    EXPECT_FALSE(Prefs::Save());
}

TEST_F(PrefsStore, ABatchReachesTheDiskInOneWriteWhenItsLastScopeEnds) {
    Prefs::Open(dir);
    Prefs::SetInt("yildiz_count", 30);
    auto onDisk = [&] {
        std::ifstream in(Prefs::file(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    {
        Prefs::Batch outer;
        Prefs::SetInt("aslan_kilitli_button", 1);
        {
            Prefs::Batch inner;
            Prefs::SetInt("yildiz_count", 10);
        }
        // Read at once, held back from the disk until the outer scope ends.
        EXPECT_EQ(Prefs::GetInt("yildiz_count"), 10);
        EXPECT_EQ(onDisk().find("aslan_kilitli_button"), std::string::npos);
        EXPECT_NE(onDisk().find("30"), std::string::npos);
    }
    Prefs::Close();
    Prefs::Open(dir);
    EXPECT_EQ(Prefs::GetInt("yildiz_count"), 10);
    EXPECT_EQ(Prefs::GetInt("aslan_kilitli_button"), 1);
}
