// The store's saves and starts on real files, with the calls it makes recorded (FileCalls) and,
// where a test says so, made to fail as a sick disk, a locked file or a full table of descriptors
// would.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "engine/core/Log.h"
#include "engine/io/Prefs.h"
#include "tests/engine/io/FileCalls.h"

using namespace engine;
using filecalls::FileCalls;
namespace fs = std::filesystem;

namespace {

// Gives each test an empty folder that already exists and an empty log. Prefs is static, so
// closing it in TearDown is what keeps one test's values out of the next.
class PrefsFileSteps : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("yapboz-prefs-steps-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        // Tests search the log for messages and also for their absence, so lines of an earlier
        // test must not remain.
        Log::Clear();
        Log::MuteStderr(true);
    }
    void TearDown() override {
        Prefs::Close();
        fs::remove_all(dir);
        Log::MuteStderr(false);
    }
    std::string Read(const fs::path& file) const {
        std::ifstream in(file, std::ios::binary);
        // A file that cannot be opened reads as an empty string, not as an error.
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    void Write(const fs::path& file, const std::string& text) const {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << text;
    }
    // Every file of the folder with its bytes.
    std::map<std::string, std::string> Files() const {
        std::map<std::string, std::string> out;
        // Names and bytes together make a snapshot: comparing two of them shows a file added,
        // removed, renamed or rewritten.
        for (const auto& entry : fs::directory_iterator(dir)) out[entry.path().filename().string()] = Read(entry.path());
        return out;
    }
    // 77 stars and tavuk bought in the store; the backup still holds the 5 stars before.
    void StoreWithAnOlderBackup() {
        Prefs::Open(dir);
        Prefs::SetInt("yildiz_count", 5);
        {
            // The batch makes both changes one save, so the backup taken by it is the store with
            // 5. As two saves, the second would have left a backup that already held 77.
            Prefs::Batch purchase;
            Prefs::SetInt("yildiz_count", 77);
            Prefs::SetInt("tavuk_kilitli_button", 1);
        }
        Prefs::Close();
    }
    fs::path dir;
};

// A store file as the game writes one, so that its checksum holds whatever the lines say.
std::string StoreText(const std::string& body, std::size_t lines) {
    // FNV-1a over the body alone, without the first line or the end line; the product is meant to
    // wrap at 32 bits. An empty body with 0 lines gives "end 0 811c9dc5". The line count is
    // written as passed, so the caller must count right.
    std::uint32_t h = 2166136261u;
    for (unsigned char c : body) { h ^= c; h *= 16777619u; }
    char tail[64];
    std::snprintf(tail, sizeof tail, "end %zu %08x\n", lines, h);
    return "yapboz-prefs 1\n" + body + tail;
}

}  // namespace

TEST_F(PrefsFileSteps, ASaveSyncsTheNewFileBeforeItsRenameAndTheFolderAfter) {
    Prefs::Open(dir);
    Prefs::SetInt("yildiz_count", 3);
    for (bool first : {true, false}) {  // without and with an old store to replace
        SCOPED_TRACE(first ? "first save" : "later save");
        // A new recorder for each round, so the searches below see only the calls of this one
        // save.
        FileCalls calls(dir.string());
        Prefs::SetInt("yildiz_count", first ? 4 : 5);
        // Find gives the place of a call in the recorded order, or a negative number when it was
        // not made.
        const int synced = calls.Find("fsync prefs.txt.tmp");
        const int renamed = calls.Find("rename prefs.txt.tmp prefs.txt");
        ASSERT_GE(synced, 0) << "the new file never reached the disk before taking the store's place";
        ASSERT_GT(renamed, synced);
        // The search starts at the rename, since a folder synced earlier would not cover the new
        // name.
        EXPECT_GT(calls.Find("fsync .", renamed), renamed) << "the rename itself was never made lasting";
    }
    Prefs::Close();
    Prefs::Open(dir);
    EXPECT_EQ(Prefs::GetInt("yildiz_count"), 5);
}

TEST_F(PrefsFileSteps, AFailedRenameLeavesTheOldStoreWholeAndNoNewFileBehind) {
    Prefs::Open(dir);
    Prefs::SetInt("yildiz_count", 9);
    {
        FileCalls calls(dir.string());
        // Keyed by the name being renamed to, so this hits the step that puts the new file in the
        // store's place.
        calls.failRename["prefs.txt"] = EIO;
        Prefs::SetInt("yildiz_count", 10);
        EXPECT_GE(calls.Find("rename prefs.txt.tmp prefs.txt"), 0);
        // The failure is still in force, so this second try must report it too.
        EXPECT_FALSE(Prefs::Save());
    }
    EXPECT_FALSE(fs::exists(dir / "prefs.txt.tmp")) << "a stale new file would pass for a finished save at the next start";
    EXPECT_TRUE(Log::Contains("could not save"));
    Prefs::Close();
    Prefs::Open(dir);
    // The rename works again by the time of Close, yet 9 is expected: closing does not make up for
    // the save that failed.
    EXPECT_EQ(Prefs::GetInt("yildiz_count"), 9);
}

TEST_F(PrefsFileSteps, AStoreThatCannotBeOpenedAtStartIsNeitherReplacedNorTouched) {
    // A read error, a refused permission and a full descriptor table: none of them says anything
    // about the content, so none may be treated as damage.
    for (int error : {EIO, EACCES, EMFILE}) {
        SCOPED_TRACE(std::strerror(error));
        fs::remove_all(dir);
        fs::create_directories(dir);
        StoreWithAnOlderBackup();
        const auto before = Files();
        Log::Clear();
        int rereads = 0;
        const EventHandle handle = Prefs::Reread().Subscribe([&] { ++rereads; });
        {
            FileCalls calls(dir.string());
            calls.failOpen["prefs.txt"] = error;
            Prefs::Open(dir);
            EXPECT_TRUE(Log::Contains(std::string("cannot read ") + (dir / "prefs.txt").string() + ": " + std::strerror(error)));
            // It runs on what it can read, and saves nothing over the store while it cannot read it.
            EXPECT_EQ(Prefs::GetInt("yildiz_count"), 5);
            // The 6 lives in memory only; the snapshot below proves that neither the store nor its
            // backup took it.
            Prefs::SetInt("yildiz_count", 6);
            EXPECT_FALSE(Prefs::Save());
            EXPECT_EQ(Files(), before);
            EXPECT_EQ(rereads, 0);
        }
        // The next save finds the store readable again: the stored values hold, and nothing is lost.
        Prefs::SetInt("yildiz_count", 7);
        // The save sees that the file opens again and reads it instead of writing over it. The 6
        // and the 7 were set without knowledge of the real store, so both give way to its 77, and
        // listeners are told once.
        EXPECT_EQ(rereads, 1);
        EXPECT_EQ(Prefs::GetInt("yildiz_count"), 77);
        EXPECT_EQ(Prefs::GetInt("tavuk_kilitli_button"), 1);
        EXPECT_TRUE(Prefs::Save());
        // The handler holds a reference to this round's counter, so it must go before the counter
        // does.
        Prefs::Reread().Unsubscribe(handle);
        Prefs::Close();
        Prefs::Open(dir);
        EXPECT_EQ(Prefs::GetInt("yildiz_count"), 77);
        EXPECT_EQ(Prefs::GetInt("tavuk_kilitli_button"), 1);
        EXPECT_FALSE(Log::Contains("damaged"));
        Prefs::Close();
    }
}

TEST_F(PrefsFileSteps, WithNoStoreFileReadableTheRunStartsEmptyAndWritesNothing) {
    StoreWithAnOlderBackup();
    const auto before = Files();
    FileCalls calls(dir.string());
    // With the backup refused as well there is no older copy to run on, unlike in the test before.
    calls.failOpen["prefs.txt"] = EIO;
    calls.failOpen["prefs.txt.bak"] = EACCES;
    Prefs::Open(dir);
    EXPECT_TRUE(Prefs::Keys().empty());
    Prefs::SetInt("yildiz_count", 1);
    // Even a wish to delete everything must not empty files whose content is unknown.
    Prefs::DeleteAll();
    EXPECT_FALSE(Prefs::Save());
    EXPECT_EQ(Files(), before);
    EXPECT_TRUE(Log::Contains("still cannot be read"));
}

TEST_F(PrefsFileSteps, DamagedOnTwoStartsInARowBothDamagedFilesAreKept) {
    Prefs::Open(dir);
    Prefs::SetInt("yildiz_count", 40);
    Prefs::SetInt("yildiz_count", 41);  // the backup holds 40
    Prefs::Close();
    // Cut off inside the last number and without an end line. The 4 alone would read as a valid
    // value, so only the missing end tells that the file is not whole.
    const std::string first = "yapboz-prefs 1\ni\tyildiz_count\t4";
    const std::string second = "not a store at all";
    Write(dir / "prefs.txt", first);
    Prefs::Open(dir);
    EXPECT_EQ(Prefs::GetInt("yildiz_count"), 40);
    Prefs::Close();
    Write(dir / "prefs.txt", second);
    Prefs::Open(dir);
    // The second start still finds 40, so the first recovery left a good copy behind.
    EXPECT_EQ(Prefs::GetInt("yildiz_count"), 40);
    EXPECT_EQ(Read(dir / "prefs.txt.damaged-1"), first);
    // The number goes up, so the second damaged file does not replace the first.
    EXPECT_EQ(Read(dir / "prefs.txt.damaged-2"), second);
}

TEST_F(PrefsFileSteps, OneUnreadableValueCostsOnlyItsOwnKey) {
    // One above the largest and one below the smallest 32-bit integer, nothing at all, a number in
    // floating form, and digits with letters after them.
    for (const char* bad : {"2147483648", "", "1e30", "-2147483649", "12abc"}) {
        SCOPED_TRACE(std::string("i:") + bad);
        // The round before left the store open on the folder that is about to be deleted.
        Prefs::Close();
        fs::remove_all(dir);
        fs::create_directories(dir);
        Log::Clear();
        const std::string body = std::string("s\tdil\tTurkish\ni\ttavuk_kilitli_button\t1\ni\tyildiz_count\t") + bad +
                                 "\ni\tzz_last\t-3\n";
        Write(dir / "prefs.txt", StoreText(body, 4));
        Prefs::Open(dir);
        EXPECT_FALSE(Prefs::HasKey("yildiz_count"));
        // The checksum and the count of 4 lines are right, so the file passes as whole and only
        // the one value is refused. Keys before and after it must survive.
        EXPECT_EQ(Prefs::GetString("dil"), "Turkish");
        EXPECT_EQ(Prefs::GetInt("tavuk_kilitli_button"), 1);
        EXPECT_EQ(Prefs::GetInt("zz_last"), -3);
        EXPECT_TRUE(Log::Contains("unreadable value dropped: 'yildiz_count'"));
        EXPECT_FALSE(Log::Contains("damaged"));
        EXPECT_FALSE(fs::exists(dir / "prefs.txt.damaged-1"));
    }
}
