/*
 * Runs the photo store on a real temporary folder and checks both what it answers and which files
 * lie on the disk. The fixture opens the store on a photos subfolder and, when a test ends, takes
 * away any replaced file steps and closes the store before deleting the folder. Photos are encoded
 * from blank images, so only their sizes and numbers matter. Refused writes come from a PrefsFiles
 * subclass that fails one named step and passes the others on to the real ones.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/io/PhotoStore.h"
#include "engine/io/PrefsFiles.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

class PhotoFolder : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep runs side by side out of each other's folders.
        dir = fs::temp_directory_path() / ("yapboz-photos-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Leftovers of a killed run with the same process id would shift the numbers, which the
        // tests expect to start at 1.
        fs::remove_all(dir);
        PhotoStore::Open(dir / "photos");
        Log::MuteStderr(true);
    }
    void TearDown() override {
        // A test's FailAt is a local and gone by now, so the store must not go on pointing at it.
        PhotoStore::UseFiles(nullptr);
        PhotoStore::Close();
        fs::remove_all(dir);
        Log::MuteStderr(false);
    }
    static std::vector<std::uint8_t> Photo(int w, int h) { return EncodePhoto(Image::blank(w, h)); }
    std::vector<std::string> Files() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir / "photos")) names.push_back(e.path().filename().string());
        // A directory is listed in no fixed order. The sort is by text, so "10.jpg" would come
        // before "2.jpg".
        std::sort(names.begin(), names.end());
        return names;
    }
    fs::path dir;
};

// Stops a write at one step, as a full disk does.
class FailAt : public PrefsFiles {
public:
    explicit FailAt(std::string step) : step_(std::move(step)) {}
    bool Write(const fs::path& f, const std::string& c, std::string& e) override {
        // Refused before the real step runs, so nothing of this file reaches the disk.
        if (step_ == "write") return Fail(e);
        return PrefsFiles::Write(f, c, e);
    }
    bool Sync(const fs::path& f, std::string& e) override { return step_ == "sync" ? Fail(e) : PrefsFiles::Sync(f, e); }
    bool Rename(const fs::path& a, const fs::path& b, std::string& e) override {
        return step_ == "rename" ? Fail(e) : PrefsFiles::Rename(a, b, e);
    }
    bool SyncFolder(const fs::path& f, std::string& e) override {
        return step_ == "folder" ? Fail(e) : PrefsFiles::SyncFolder(f, e);
    }

private:
    static bool Fail(std::string& e) {
        e = "No space left on device";
        return false;
    }
    std::string step_;
};

}  // namespace

TEST_F(PhotoFolder, PhotosAreKeptEachInAFileAndReadBackAfterAReopen) {
    int a = 0, b = 0;
    ASSERT_EQ(PhotoStore::Add(Photo(64, 48), 64, 48, a), PhotoProblem::None);
    ASSERT_EQ(PhotoStore::Add(Photo(30, 40), 30, 40, b), PhotoProblem::None);
    EXPECT_EQ(Files(), (std::vector<std::string>{"1.jpg", "2.jpg"}));
    // Opening again makes the store read the folder anew. It holds nothing but the two JPEGs, so
    // the sizes checked below come from the files themselves.
    PhotoStore::Open(dir / "photos");
    const auto& list = PhotoStore::List();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[1].id, b);
    EXPECT_EQ(list[1].width, 30);
    EXPECT_EQ(list[1].height, 40);
    EXPECT_TRUE(PhotoStore::Remove(b));
    EXPECT_FALSE(PhotoStore::Remove(b));
    ASSERT_EQ(PhotoStore::List().size(), 1u);
    // A new photo does not take the number of the one just removed, whose pictures may still be
    // on the screen's textures.
    int c = 0;
    // Only 1.jpg is left here, so counting on from the highest file would give 2 again; 3 shows
    // that the store remembers the numbers it gave out.
    ASSERT_EQ(PhotoStore::Add(Photo(8, 8), 8, 8, c), PhotoProblem::None);
    EXPECT_EQ(c, 3);
    PhotoStore::Open(dir / "photos");
    ASSERT_EQ(PhotoStore::List().size(), 2u);
    EXPECT_EQ(PhotoStore::List()[0].id, a);
}

// Whichever step the disk refuses, the photo is not there and the others are as they were.
TEST_F(PhotoFolder, AFullDiskLeavesTheFolderAsItWas) {
    int id = 0;
    ASSERT_EQ(PhotoStore::Add(Photo(16, 12), 16, 12, id), PhotoProblem::None);
    for (const char* step : {"write", "sync", "rename", "folder"}) {
        SCOPED_TRACE(step);
        FailAt files(step);
        PhotoStore::UseFiles(&files);
        EXPECT_EQ(PhotoStore::Add(Photo(16, 12), 16, 12, id), PhotoProblem::NoSpace);
        PhotoStore::UseFiles(nullptr);
        // Neither a half-made file nor one already under its final name may stay behind.
        EXPECT_EQ(Files(), (std::vector<std::string>{"1.jpg"}));
        EXPECT_EQ(PhotoStore::List().size(), 1u);
    }
}

TEST_F(PhotoFolder, FilesThatAreNoPhotosOfTheStoreArePassedOver) {
    fs::create_directories(dir / "photos");
    // Three ways to be no photo: another extension, a fitting name over bytes that are no JPEG,
    // and a name that is not a plain number.
    std::ofstream(dir / "photos" / "notes.txt") << "hello";
    std::ofstream(dir / "photos" / "7.jpg") << "not a jpeg";
    std::ofstream(dir / "photos" / "x1.jpg") << "";
    EXPECT_TRUE(PhotoStore::List().empty());
}

TEST_F(PhotoFolder, OutsideFilesAreReadWithinTheirLimits) {
    std::vector<std::uint8_t> bytes;
    EXPECT_EQ(PhotoStore::ReadOutsideFile(dir / "missing.jpg", bytes), PhotoProblem::NotAPicture);
    EXPECT_EQ(PhotoStore::ReadOutsideFile(dir, bytes), PhotoProblem::NotAPicture);  // a folder
    fs::create_directories(dir);
    std::ofstream(dir / "empty.jpg").close();
    EXPECT_EQ(PhotoStore::ReadOutsideFile(dir / "empty.jpg", bytes), PhotoProblem::Empty);
    // Three letters are no picture, yet the read succeeds: this call judges whether a file can be
    // read and is not empty, not what it holds.
    std::ofstream(dir / "some.jpg") << "abc";
    EXPECT_EQ(PhotoStore::ReadOutsideFile(dir / "some.jpg", bytes), PhotoProblem::None);
    EXPECT_EQ(bytes.size(), 3u);
}
