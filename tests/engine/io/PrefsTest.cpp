/*
 * Checks the key-value store by setting values, closing it or killing its process, and opening it
 * again on the same real folder. A save goes through a replaceable PrefsFiles in five steps:
 * write, sync, keep, rename, sync folder. Subclasses here count writes, throw between steps or
 * tell a parent process which step was reached; the last tests record and fail the file calls
 * underneath instead. The store is prefs.txt, with prefs.txt.bak as its backup, prefs.txt.tmp as
 * the file being written and numbered copies of damaged ones. Prefs is static, so an open store
 * must be closed before its folder is deleted.
 */
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/io/Prefs.h"
#include "engine/io/PrefsFiles.h"
#include "tests/engine/io/FileCalls.h"

using namespace engine;
using filecalls::FileCalls;
namespace fs = std::filesystem;

namespace {

// Base fixture: a path of its own for each test, a cleared log and a quiet stderr. The folder
// itself is not created, so a plain Prefs::Open also has to make it.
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
        // Closed first, so that no open store is left on a folder that is gone or carried into the
        // next test.
        Prefs::Close();
        fs::remove_all(dir);
        Log::MuteStderr(false);
    }
    // Puts any bytes in place of a file, past the store and its checksum. The folder must exist,
    // as a failed open goes unnoticed here.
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
    // Tabs part the fields and newlines part the lines of the store file, so both have to be
    // escaped on the way out and brought back on the way in, and so does the backslash.
    Prefs::SetString("tricky\tkey", "line one\nline two \\ end");
    Prefs::SetString("son_dt", "");
    Prefs::Close();

    Prefs::Open(dir);
    EXPECT_EQ(Prefs::GetInt("yildiz_count"), 17);
    EXPECT_EQ(Prefs::GetInt("negative"), -5);
    EXPECT_EQ(Prefs::GetString("dil"), "Turkish");
    EXPECT_EQ(Prefs::GetString("tricky\tkey"), "line one\nline two \\ end");
    // An empty string is a stored value and not the same as a missing key.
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
    // Only b is left by now. The emptied store must be saved as a valid one: were it taken for
    // damaged, the backup would bring b back.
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
    // The end line with its count and checksum is missing. Without that check the rest would pass
    // as a store holding 4 stars.
    Write(dir / "prefs.txt", "yapboz-prefs 1\ni\tyildiz_count\t4");  // cut short mid-line

    Prefs::Open(dir);
    // Falling back costs the latest change: 40 returns, not the 41 that was in the damaged file.
    EXPECT_EQ(Prefs::GetInt("yildiz_count"), 40);
    EXPECT_TRUE(Log::Contains("is damaged"));
    EXPECT_TRUE(Log::Contains("restored the last good copy"));
    EXPECT_TRUE(fs::exists(dir / "prefs.txt.damaged-1"));
}

TEST_F(PrefsStore, DamagedFileWithoutABackupIsNeverSilent) {
    // Open has not run yet, and writing a file does not create its folder.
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
    // The extra brackets around the first iterator keep this from being read as the declaration of
    // a function.
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Two digits for two digits: length, line count and format stay right, so only the checksum
    // can tell. Had the text not been found, replace would throw and fail the test.
    text.replace(text.find("\t12"), 3, "\t99");
    Write(dir / "prefs.txt", text);
    Prefs::Open(dir);
    // The only write had no earlier store to keep, so nothing is left to fall back to.
    EXPECT_FALSE(Prefs::HasKey("yildiz_count"));
    EXPECT_EQ(Prefs::GetInt("yildiz_count", -1), -1);
    EXPECT_TRUE(Log::Contains("is damaged"));
}

TEST_F(PrefsStore, HalfWrittenNewFileFromACrashIsIgnored) {
    Prefs::Open(dir);
    Prefs::SetInt("yildiz_count", 8);
    Prefs::Close();
    // The main file is whole, so this leftover has no say, and its broken content must not count
    // as damage to the store.
    Write(dir / "prefs.txt.tmp", "yapboz-prefs 1\ni\tyildiz_cou");
    Prefs::Open(dir);
    EXPECT_EQ(Prefs::GetInt("yildiz_count"), 8);
}

namespace {

// Stops a save before its file step number `cutBefore` (from 0) as a power cut would: whatever
// was written and not yet synced is lost, here cut to half its length.
struct PowerCut {};

// Keeps a list of files written but not yet synced and, at the chosen step, halves them and
// throws. The exception leaves the store's save at that point, so no later step or cleanup through
// this object takes place.
class CutPower : public PrefsFiles {
public:
    // 0 to 4 cut before that step of the first save made through this object; 5 lets its five
    // steps all finish.
    explicit CutPower(int cutBefore) : cutBefore_(cutBefore) {}
    // The steps let through, in order. The one that was cut is not among them.
    std::vector<std::string> steps;

    bool Write(const fs::path& file, const std::string& content, std::string& error) override {
        // Step comes before the file is marked, so a cut before the write finds nothing to halve.
        Step("write");
        unsynced_.insert(file);
        return PrefsFiles::Write(file, content, error);
    }
    bool Sync(const fs::path& file, std::string& error) override {
        // The mark goes only after Step, so a cut before the sync still halves the file.
        Step("sync");
        unsynced_.erase(file);
        return PrefsFiles::Sync(file, error);
    }
    bool Keep(const fs::path& from, const fs::path& to, std::string& error) override {
        Step("keep");
        return PrefsFiles::Keep(from, to, error);
    }
    bool Rename(const fs::path& from, const fs::path& to, std::string& error) override {
        Step("rename");
        // Whether content is synced travels with it: the target's old mark goes with its old
        // content and the source's mark moves to the new name. A save that renamed without syncing
        // would therefore have prefs.txt itself halved by a cut before the folder sync, and the
        // test would see damage.
        unsynced_.erase(to);
        if (unsynced_.erase(from) > 0) unsynced_.insert(to);
        return PrefsFiles::Rename(from, to, error);
    }
    bool SyncFolder(const fs::path& folder, std::string& error) override {
        Step("sync folder");
        return PrefsFiles::SyncFolder(folder, error);
    }

private:
    void Step(const char* name) {
        // The length of the list is the number of steps done. With a cut at 3, write, sync and
        // keep have been added, and the call for the rename throws.
        if (static_cast<int>(steps.size()) == cutBefore_) {
            for (const fs::path& f : unsynced_) {
                // Errors are taken as codes, because a filesystem exception here would leave in
                // place of PowerCut and not be caught by the test.
                std::error_code ec;
                const auto size = fs::file_size(f, ec);
                if (!ec) fs::resize_file(f, size / 2, ec);
            }
            throw PowerCut{};
        }
        steps.push_back(name);
    }
    int cutBefore_;
    std::set<fs::path> unsynced_;
};

// Tells the parent process (one byte down a pipe) when a save reaches one of its file steps, then
// goes on with it, so the kill that follows lands in that step or just after.
class Announce : public PrefsFiles {
public:
    // Saves are counted from 1 and steps from 0. The descriptor stays the caller's to close.
    Announce(int save, int step, int fd) : save_(save), step_(step), fd_(fd) {}
    bool Write(const fs::path& file, const std::string& content, std::string& error) override {
        // Write is the first step of a save, so it begins the count of a new one; the other steps
        // only add to it.
        ++saves_;
        steps_ = 0;
        At();
        return PrefsFiles::Write(file, content, error);
    }
    bool Sync(const fs::path& file, std::string& error) override { At(); return PrefsFiles::Sync(file, error); }
    bool Keep(const fs::path& from, const fs::path& to, std::string& error) override {
        At();
        return PrefsFiles::Keep(from, to, error);
    }
    bool Rename(const fs::path& from, const fs::path& to, std::string& error) override {
        At();
        return PrefsFiles::Rename(from, to, error);
    }
    bool SyncFolder(const fs::path& folder, std::string& error) override {
        At();
        return PrefsFiles::SyncFolder(folder, error);
    }

private:
    void At() {
        // Steps are counted only in the chosen save, since the right side is not evaluated in
        // others. For save 2, step 3, the first save passes silently; in the second, write, sync
        // and keep compare 0, 1 and 2, and the rename compares 3 and sends the byte.
        if (saves_ == save_ && steps_++ == step_) {
            const char c = 1;
            // Leaves at once, without running exit handlers inherited from the test process. The
            // parent notices, as it expects a death by SIGKILL.
            if (::write(fd_, &c, 1) != 1) ::_exit(3);
        }
    }
    int save_, step_, fd_;
    int saves_ = 0, steps_ = 0;
};

// A value whose length and letter follow the count, so a store that mixed two saves shows.
std::string Padding(int count) {
    // Count 0 gives 20000 times 'a', 1 gives 27919 times 'b', 3 gives 23757 times 'd'.
    // Neighbouring counts differ in both length and letter, so a padding belonging to the save
    // before or after cannot pass.
    return std::string(static_cast<std::size_t>(20000 + (count * 7919) % 20000), static_cast<char>('a' + count % 26));
}

}  // namespace

TEST_F(PrefsStore, ASaveCutShortLeavesTheOldValueBeforeTheRenameAndTheNewOneAfter) {
    struct Row {
        int cutBefore;
        int expected;
    };
    const std::vector<std::string> allSteps = {"write", "sync", "keep", "rename", "sync folder"};
    // The old store holds 1 (and its backup 0); the save being cut writes 2.
    const Row rows[] = {{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 2}, {5, 2}};
    // The rename is the turning point. Cut before it (3), prefs.txt is still the old file with 1;
    // cut after it (4), the new file with 2 is already in place. A 0 would mean that the store was
    // damaged and the backup used.
    for (const Row& row : rows) {
        const std::string cut = row.cutBefore < 5 ? "before " + allSteps[static_cast<std::size_t>(row.cutBefore)] : "after all";
        SCOPED_TRACE(cut);
        fs::remove_all(dir);
        Log::Clear();
        Prefs::Open(dir);
        Prefs::SetInt("yildiz_count", 0);
        Prefs::SetInt("yildiz_count", 1);
        // Put in place only after the two saves that prepare the store, so its steps count from
        // the save under test.
        CutPower files(row.cutBefore);
        Prefs::UseFiles(&files);
        bool cutShort = false;
        try {
            Prefs::SetInt("yildiz_count", 2);
        } catch (const PowerCut&) {
            cutShort = true;
        }
        // The object ends with this round, and neither Close nor the next Open may meet its cut.
        Prefs::UseFiles(nullptr);
        Prefs::Close();
        EXPECT_EQ(cutShort, row.cutBefore < 5);
        // Shows that the cut fell where it was meant to, and that a whole save makes these five
        // steps in this order.
        EXPECT_EQ(files.steps, std::vector<std::string>(allSteps.begin(), allSteps.begin() + std::min(row.cutBefore, 5)));

        Prefs::Open(dir);
        EXPECT_EQ(Prefs::GetInt("yildiz_count", -1), row.expected);
        // A cut before the sync leaves a halved prefs.txt.tmp beside a whole store, which must not
        // be reported as damage.
        EXPECT_FALSE(Log::Contains("is damaged"));
        Prefs::Close();
    }
}

TEST_F(PrefsStore, ACompleteNewFileIsUsedWhenTheMainFileIsMissing) {
    Prefs::Open(dir);
    Prefs::SetInt("yildiz_count", 7);
    Prefs::SetInt("yildiz_count", 8);  // the backup holds 7
    Prefs::Close();
    // Leaves the folder with a finished new file and no store, as if the new file had never got
    // its final name.
    fs::rename(dir / "prefs.txt", dir / "prefs.txt.tmp");

    Prefs::Open(dir);
    // The whole new file goes before the backup, which would have given 7.
    EXPECT_EQ(Prefs::GetInt("yildiz_count", -1), 8);
    Prefs::Close();
    // The recovered store is the main file again.
    EXPECT_TRUE(fs::exists(dir / "prefs.txt"));
    Prefs::Open(dir);
    EXPECT_EQ(Prefs::GetInt("yildiz_count", -1), 8);
}

// Kills a process that keeps saving, in each file step of a save in turn, and reads the store back
// after every kill. YAPBOZ_PREFS_KILLS sets the number of kills for a longer run by hand.
TEST_F(PrefsStore, ProcessKilledDuringASaveLeavesTheLastOrTheNextValueWhole) {
    const char* env = std::getenv("YAPBOZ_PREFS_KILLS");
    // Text that is no number reads as 0 and is raised to one kill.
    const int kills = env ? std::max(1, std::atoi(env)) : 15;  // each step of saves 1, 2 and 3
    Prefs::Open(dir);
    Prefs::SetInt("yildiz_count", 0);  // every save now has all five steps
    // The padding for 0 matches the count just stored, so the pair agrees even if the first save
    // of the child is killed.
    Prefs::SetString("padding", Padding(0));
    Prefs::Close();
    int stored = 0;
    for (int round = 0; round < kills; ++round) {
        // The step changes every round and the save every five. Round 7 gives save 2, step 2, the
        // keep; from round 15 on the pattern repeats.
        const int save = 1 + round / 5 % 3, step = round % 5;
        SCOPED_TRACE("save " + std::to_string(save) + " step " + std::to_string(step));
        // Two pipes from child to parent: one tells that the chosen step was reached, the other
        // carries the count of each finished save.
        int announce[2], done[2];
        ASSERT_EQ(::pipe(announce), 0);
        ASSERT_EQ(::pipe(done), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // The child never leaves this branch: it saves until it is killed or exits by itself, so
        // it does not run on into the rest of the tests.
        if (child == 0) {
            ::alarm(20);  // never outlive a parent that went away
            ::close(announce[0]);
            ::close(done[0]);
            Prefs::Open(dir);
            // Goes on from what the disk holds, so counts keep rising from round to round.
            int count = Prefs::GetInt("yildiz_count");
            Announce files(save, step, announce[1]);
            Prefs::UseFiles(&files);
            for (;;) {
                ++count;
                {
                    // One save for both values. A store with the count of one save and the padding
                    // of another would show that a save was not taken as a whole.
                    Prefs::Batch both;
                    Prefs::SetInt("yildiz_count", count);
                    Prefs::SetString("padding", Padding(count));
                }
                // Sent after the batch has ended and so after its save. A write this small to a
                // pipe is not split, so a kill cannot leave part of a number.
                if (::write(done[1], &count, sizeof count) != sizeof count) ::_exit(3);
            }
        }
        ::close(announce[1]);
        ::close(done[1]);
        pollfd wait{announce[0], POLLIN, 0};
        // Waits up to five seconds, less than the child's alarm. The poll also returns 1 when the
        // child died and its end closed, which is why the way it died is checked as well.
        const bool reached = ::poll(&wait, 1, 5000) == 1;
        ::kill(child, SIGKILL);
        // Waiting for the child makes sure that it is gone before the store is opened here.
        int status = 0;
        ::waitpid(child, &status, 0);
        EXPECT_TRUE(reached) << "the save never reached that step";
        // Rules out a child that ended through its own exit code 3 or through the alarm.
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        // Starts from the value of the round before, since a child killed in its first save
        // reports nothing. The reads below end only because no writer is left: the child is dead
        // and this process closed its own writing ends.
        int last = stored, value = 0;
        while (::read(done[0], &value, sizeof value) == sizeof value) last = value;
        ::close(announce[0]);
        ::close(done[0]);

        Log::Clear();
        Prefs::Open(dir);
        const int now = Prefs::GetInt("yildiz_count", -1);
        // One more than the last report is right too, as the kill may fall after the rename but
        // before the report. With 5 as the last report, 5 and 6 both pass.
        EXPECT_TRUE(now == last || now == last + 1) << "read " << now << ", last finished save " << last;
        EXPECT_EQ(Prefs::GetString("padding"), Padding(now));
        EXPECT_FALSE(Log::Contains("is damaged"));
        Prefs::Close();
        // The value read back, reported or not, is where the next child starts.
        stored = now;
    }
}

TEST_F(PrefsStore, UnwritableDataFolderIsReportedAndValuesStayInMemory) {
    fs::create_directories(dir);
    Write(dir / "a-file", "x");
    Prefs::Open(dir / "a-file" / "data");  // a folder under a plain file cannot exist
    Prefs::SetInt("yildiz_count", 5);
    EXPECT_EQ(Prefs::GetInt("yildiz_count"), 5);
    EXPECT_TRUE(Log::Contains("cannot create data folder"));
    EXPECT_TRUE(Log::Contains("could not save"));
    // Asking for the save outright fails too, so a caller can learn that the value is only in
    // memory.
    EXPECT_FALSE(Prefs::Save());
}

TEST_F(PrefsStore, ABatchReachesTheDiskInOneWriteWhenItsLastScopeEnds) {
    Prefs::Open(dir);
    Prefs::SetInt("yildiz_count", 30);
    // Reads the file itself, because Prefs would answer from memory.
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
        // The inner scope has ended already, and still nothing was saved: only the end of the
        // outermost one writes.
        EXPECT_EQ(onDisk().find("aslan_kilitli_button"), std::string::npos);
        EXPECT_NE(onDisk().find("30"), std::string::npos);
    }
    Prefs::Close();
    Prefs::Open(dir);
    EXPECT_EQ(Prefs::GetInt("yildiz_count"), 10);
    EXPECT_EQ(Prefs::GetInt("aslan_kilitli_button"), 1);
}

// Counts the saves that reach the disk; a write can be made to fail, as on a full disk.
class CountWrites : public PrefsFiles {
public:
    // Write is called once in a save, so this counts saves. Failed ones count too, as it goes up
    // before the failure.
    int writes = 0;
    bool fail = false;
    bool Write(const fs::path& file, const std::string& content, std::string& error) override {
        ++writes;
        if (fail) {
            error = "disk full";
            return false;
        }
        return PrefsFiles::Write(file, content, error);
    }
};

TEST_F(PrefsStore, AValueTheFileAlreadyHoldsIsNotWrittenAgainUnlessTheLastSaveFailed) {
    Prefs::Open(dir);
    Prefs::SetInt("ses_durumu", 0);
    Prefs::SetString("dil", "en");
    Prefs::Close();

    CountWrites files;
    Prefs::UseFiles(&files);
    // Opened with the counter in place, so the 0 expected below also covers what a start might
    // write.
    Prefs::Open(dir);
    Prefs::SetInt("ses_durumu", 0);   // what the sound switch does at every start
    Prefs::SetString("dil", "en");
    EXPECT_EQ(files.writes, 0);
    Prefs::SetString("ses_durumu", "0");  // same text, another kind: a change
    EXPECT_EQ(files.writes, 1);
    Prefs::SetInt("ses_durumu", 0);
    EXPECT_EQ(files.writes, 2);

    files.fail = true;
    // The third write, and it fails: memory now holds 7, the disk does not.
    Prefs::SetInt("yildiz_count", 7);
    files.fail = false;
    Prefs::SetInt("yildiz_count", 7);  // the disk never got it: this save must happen
    // Two saves for the changes of kind, the failed one, and the repeat. Comparing with memory
    // alone would have skipped the repeat and lost the 7.
    EXPECT_EQ(files.writes, 4);
    {
        // The deletion is a change and the repeated 7 is not; together they make one write.
        Prefs::Batch batch;
        Prefs::DeleteKey("dil");
        Prefs::SetInt("yildiz_count", 7);
    }
    EXPECT_EQ(files.writes, 5);
    // The counter is a local, so the store must let go of it before the test ends.
    Prefs::UseFiles(nullptr);
    Prefs::Close();

    Prefs::Open(dir);
    EXPECT_EQ(Prefs::GetInt("yildiz_count"), 7);
    EXPECT_EQ(Prefs::GetInt("ses_durumu", -1), 0);
    EXPECT_FALSE(Prefs::HasKey("dil"));
}

namespace {

// What the store's saves and starts do on real files, with the calls it makes recorded
// (FileCalls) and, where a test says so, made to fail as a sick disk, a locked file or a full
// table of descriptors would.
class PrefsFileSteps : public PrefsStore {
protected:
    void SetUp() override {
        // The base deletes the folder, so it has to be made afterwards; tests here write and list
        // files before any store is open.
        PrefsStore::SetUp();
        fs::create_directories(dir);
    }
    std::string Read(const fs::path& file) const {
        std::ifstream in(file, std::ios::binary);
        // A missing file gives an empty string.
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Every file of the folder with its bytes.
    std::map<std::string, std::string> Files() const {
        std::map<std::string, std::string> out;
        // Since bytes are kept with names, equal maps mean that nothing in the folder was added,
        // removed or changed.
        for (const auto& entry : fs::directory_iterator(dir)) out[entry.path().filename().string()] = Read(entry.path());
        return out;
    }
    // 77 stars and tavuk bought in the store; the backup still holds the 5 stars before.
    void StoreWithAnOlderBackup() {
        Prefs::Open(dir);
        Prefs::SetInt("yildiz_count", 5);
        {
            // Saved as one, so that the backup is the state with 5. Two saves would push that
            // state out and leave 77 in the backup.
            Prefs::Batch purchase;
            Prefs::SetInt("yildiz_count", 77);
            Prefs::SetInt("tavuk_kilitli_button", 1);
        }
        Prefs::Close();
    }
};

// A store file as the game writes one, so that its checksum holds whatever the lines say.
std::string StoreText(const std::string& body, std::size_t lines) {
    // FNV-1a in 32 bits, wrapping on purpose, over the body only. It goes through unsigned char
    // because a negative char would spoil the upper bits.
    std::uint32_t h = 2166136261u;
    for (unsigned char c : body) { h ^= c; h *= 16777619u; }
    // Room enough: the longest end line, with a count of 20 digits, has 34 characters.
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
        FileCalls calls(dir.string());
        Prefs::SetInt("yildiz_count", first ? 4 : 5);
        // Positions in the recorded order, negative if the call is missing. The new file's content
        // must be on the disk before the rename, or a power cut could leave the store's name on an
        // incomplete file.
        const int synced = calls.Find("fsync prefs.txt.tmp");
        const int renamed = calls.Find("rename prefs.txt.tmp prefs.txt");
        ASSERT_GE(synced, 0) << "the new file never reached the disk before taking the store's place";
        ASSERT_GT(renamed, synced);
        // Looks only from the rename on, since an earlier sync of the folder says nothing about
        // the new name.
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
        // Only a rename onto prefs.txt fails; writing and syncing the new file go through, so
        // there is a finished file to clean up.
        calls.failRename["prefs.txt"] = EIO;
        Prefs::SetInt("yildiz_count", 10);
        EXPECT_GE(calls.Find("rename prefs.txt.tmp prefs.txt"), 0);
        EXPECT_FALSE(Prefs::Save());
    }
    EXPECT_FALSE(fs::exists(dir / "prefs.txt.tmp")) << "a stale new file would pass for a finished save at the next start";
    EXPECT_TRUE(Log::Contains("could not save"));
    Prefs::Close();
    Prefs::Open(dir);
    // The 10 was never stored, and Close does not try again although renames work by then.
    EXPECT_EQ(Prefs::GetInt("yildiz_count"), 9);
}

TEST_F(PrefsFileSteps, AStoreThatCannotBeOpenedAtStartIsNeitherReplacedNorTouched) {
    // Errors of the disk, of permission and of the descriptor limit. Each keeps the file from
    // being opened while its content may be perfectly good.
    for (int error : {EIO, EACCES, EMFILE}) {
        SCOPED_TRACE(std::strerror(error));
        fs::remove_all(dir);
        fs::create_directories(dir);
        StoreWithAnOlderBackup();
        const auto before = Files();
        // Emptied for each round, so the messages looked for and the absence of "damaged" belong
        // to this error alone.
        Log::Clear();
        int rereads = 0;
        const EventHandle handle = Prefs::Reread().Subscribe([&] { ++rereads; });
        {
            FileCalls calls(dir.string());
            // Only the main file is refused; the backup still opens and supplies the 5 expected
            // below.
            calls.failOpen["prefs.txt"] = error;
            Prefs::Open(dir);
            EXPECT_TRUE(Log::Contains(std::string("cannot read ") + (dir / "prefs.txt").string() + ": " + std::strerror(error)));
            // It runs on what it can read, and saves nothing over the store while it cannot read it.
            EXPECT_EQ(Prefs::GetInt("yildiz_count"), 5);
            Prefs::SetInt("yildiz_count", 6);
            EXPECT_FALSE(Prefs::Save());
            EXPECT_EQ(Files(), before);
            EXPECT_EQ(rereads, 0);
        }
        // The next save finds the store readable again: the stored values hold, and nothing is lost.
        Prefs::SetInt("yildiz_count", 7);
        // Setting 7 starts a save, which can now read the store and takes its values over. The
        // event fires once, so listeners know that what they had read before no longer holds.
        EXPECT_EQ(rereads, 1);
        EXPECT_EQ(Prefs::GetInt("yildiz_count"), 77);
        EXPECT_EQ(Prefs::GetInt("tavuk_kilitli_button"), 1);
        EXPECT_TRUE(Prefs::Save());
        // The handler refers to a counter of this round and would outlive it.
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
    // Main file and backup fail with different errors, so no copy is left to start from.
    calls.failOpen["prefs.txt"] = EIO;
    calls.failOpen["prefs.txt.bak"] = EACCES;
    Prefs::Open(dir);
    EXPECT_TRUE(Prefs::Keys().empty());
    Prefs::SetInt("yildiz_count", 1);
    // A store that looks empty only because it cannot be read must not be saved as an empty one.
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
    // Two different damaged contents, so that the checks at the end can tell which file was kept
    // under which number.
    const std::string first = "yapboz-prefs 1\ni\tyildiz_count\t4";
    const std::string second = "not a store at all";
    Write(dir / "prefs.txt", first);
    Prefs::Open(dir);
    EXPECT_EQ(Prefs::GetInt("yildiz_count"), 40);
    Prefs::Close();
    Write(dir / "prefs.txt", second);
    Prefs::Open(dir);
    // 40 once more: the first damaged file was set aside without spoiling the copy the store falls
    // back to.
    EXPECT_EQ(Prefs::GetInt("yildiz_count"), 40);
    EXPECT_EQ(Read(dir / "prefs.txt.damaged-1"), first);
    EXPECT_EQ(Read(dir / "prefs.txt.damaged-2"), second);
}

TEST_F(PrefsFileSteps, OneUnreadableValueCostsOnlyItsOwnKey) {
    // Both sides just outside the 32-bit range, an empty field, an exponent, and digits followed
    // by letters: none may be cut down to some nearby number.
    for (const char* bad : {"2147483648", "", "1e30", "-2147483649", "12abc"}) {
        SCOPED_TRACE(std::string("i:") + bad);
        Prefs::Close();
        fs::remove_all(dir);
        fs::create_directories(dir);
        Log::Clear();
        const std::string body = std::string("s\tdil\tTurkish\ni\ttavuk_kilitli_button\t1\ni\tyildiz_count\t") + bad +
                                 "\ni\tzz_last\t-3\n";
        // A correct end line for 4 lines makes the file whole, so what is tested is the handling
        // of a single value, not of a damaged file.
        Write(dir / "prefs.txt", StoreText(body, 4));
        Prefs::Open(dir);
        EXPECT_FALSE(Prefs::HasKey("yildiz_count"));
        EXPECT_EQ(Prefs::GetString("dil"), "Turkish");
        EXPECT_EQ(Prefs::GetInt("tavuk_kilitli_button"), 1);
        // The key after the bad line shows that reading goes on past it.
        EXPECT_EQ(Prefs::GetInt("zz_last"), -3);
        EXPECT_TRUE(Log::Contains("unreadable value dropped: 'yildiz_count'"));
        EXPECT_FALSE(Log::Contains("damaged"));
        // One bad value is no reason to set the file aside.
        EXPECT_FALSE(fs::exists(dir / "prefs.txt.damaged-1"));
    }
}
