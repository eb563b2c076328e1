// The notice that a full device keeps progress from being saved: once a run, picture and word, and
// only for want of space.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/io/Prefs.h"
#include "engine/io/PrefsFiles.h"
#include "engine/ui/Text.h"
#include "game/device/DeviceObjects.h"
#include "game/device/SaveFailureNotice.h"
#include "game/language/Diller.h"

using namespace engine;
using namespace yapboz;
namespace fs = std::filesystem;

namespace {

// Every new store file fails to be written with the error given.
class FailingDisk : public PrefsFiles {
public:
    // Zero hands the write on to the real PrefsFiles; any other value is an errno that fails it,
    // and the tests change it between writes.
    int error = 0;
    bool Write(const fs::path& file, const std::string& content, std::string& why) override {
        if (error == 0) return PrefsFiles::Write(file, content, why);
        // Nothing is written, and the caller learns the cause only from this text.
        why = std::strerror(error);
        return false;
    }
};

class SaveFailure : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's folder.
        dir = fs::temp_directory_path() / ("yapboz-save-notice-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        Log::MuteStderr(true);
        Time::Reset();
        ResetDeviceState();
        Prefs::Open(dir);
        Prefs::UseFiles(&disk);
        Diller::ui_dict = {{SaveFailureNotice::kKey, "The device is full: progress cannot be saved"}};
        e = std::make_unique<Engine>();
        RegisterDeviceTemplates(*e);
        e->RegisterScene("anasayfa", [] { CreateDeviceObjects(); });
        e->LoadFirstScene("anasayfa");
        e->Frame(kFrame);
    }
    void TearDown() override {
        e.reset();
        // Prefs holds a pointer to disk, a member of this fixture, so it has to let go of it
        // before the fixture is destroyed.
        Prefs::UseFiles(nullptr);
        Prefs::Close();
        ResetDeviceState();
        Diller::ui_dict.clear();
        fs::remove_all(dir);
        Log::MuteStderr(false);
    }
    Object* Notice() const {
        // An object already marked for destruction is passed over, so a notice on its way out
        // counts as gone.
        for (Object* o : e->AllObjects())
            if (o->name() == "kayit_uyarisi" && !o->destroyPending()) return o;
        return nullptr;
    }
    bool Shown() const { return Notice() && Notice()->activeInHierarchy(); }
    void Seconds(float s) {
        // Whole frames run until their sum reaches s, so up to a frame more than s may pass.
        for (float t = 0; t < s; t += kFrame) e->Frame(kFrame);
    }
    fs::path dir;
    FailingDisk disk;
    std::unique_ptr<Engine> e;
};

}  // namespace

TEST_F(SaveFailure, AFullDiskShowsThePictureAndTheWordOnceARun) {
    ASSERT_NE(Notice(), nullptr);
    EXPECT_FALSE(Shown());
    disk.error = ENOSPC;
    // No frame runs between this write and the check, so the notice must be up by the time SetInt
    // returns.
    Prefs::SetInt("yildiz_count", 3);
    ASSERT_TRUE(Shown());
    EXPECT_NE(Notice()->FindDescendant("kayit_uyarisi_yildiz"), nullptr);
    EXPECT_EQ(Notice()->FindDescendant("kayit_uyarisi_text")->GetComponent<Text>()->text(),
              "The device is full: progress cannot be saved");

    Seconds(SaveFailureNotice::kShownSeconds + 0.5f);
    EXPECT_FALSE(Shown()) << "it goes by itself, the game never waits for it";
    // The disk still fails with ENOSPC here; Save returning false shows that the notice stays
    // silent although the error has not gone away.
    Prefs::SetInt("yildiz_count", 4);
    EXPECT_FALSE(Prefs::Save());
    EXPECT_FALSE(Shown()) << "told once is enough";
}

TEST_F(SaveFailure, OtherFailuresAndGoodSavesShowNothing) {
    disk.error = EIO;
    Prefs::SetInt("yildiz_count", 3);
    disk.error = 0;
    Prefs::SetInt("yildiz_count", 4);
    Seconds(1);
    EXPECT_FALSE(Shown());
}
