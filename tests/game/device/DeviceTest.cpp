// The device room on its own: the sound switch and its stored state, the music's single instance,
// screen fitting, the quality buttons and their ticks, the frame rate, the collection cadence and
// the unload after a scene load, the single-instance keepers, the preference wipe, the Android
// update manager and the developer aids.
#include <gtest/gtest.h>

#include <array>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/io/Prefs.h"
#include "engine/io/Resources.h"
#include "engine/platform/Application.h"
#include "engine/platform/Cursor.h"
#include "engine/platform/Memory.h"
#include "engine/platform/QualitySettings.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleBurst.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"
#include "engine/ui/UIImage.h"
#include "game/device/DeveloperAids.h"
#include "game/device/DeviceObjects.h"
#include "game/device/EkranOranlama.h"
#include "game/device/GraphicsOptions.h"
#include "game/device/Housekeeping.h"
#include "game/device/SesAcKapa.h"
#include "game/puzzle/MainCameraComponents.h"
#include "tests/engine/audio/WavWriter.h"

using namespace engine;
using namespace yapboz;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The default size of 3 is far from the fitted size, so a test can tell whether the fitting has
// run.
Camera* MainCamera(float size = 3) {
    Object* o = Object::Create("Main Camera");
    o->tag("MainCamera");
    auto* cam = o->AddComponent<Camera>();
    cam->orthographicSize = size;
    return cam;
}

class Device : public ::testing::Test {
protected:
    // Preferences, screen, time, volume and the component statics live outside the engine, so they
    // are reset here before one is made. The templates come last because they are registered on
    // that engine.
    void SetUp() override {
        Prefs::Close();
        Prefs::DeleteAll();
        Log::Clear();
        Log::MuteStderr(true);
        Application::Reset();
        Input::Reset();
        Time::Reset();
        Screen::SetSize(1280, 720);
        Screen::sleepTimeout(-2);
        AudioListener::volume(1);
        MainCameraComponents::ResetStatics();
        ResetDeviceState();
        e = std::make_unique<Engine>();
        RegisterDeviceTemplates(*e);
    }
    void TearDown() override {
        // The engine goes first, so no component is alive when the statics and preferences it uses
        // are reset.
        e.reset();
        Prefs::DeleteAll();
        AudioListener::volume(1);
        MainCameraComponents::ResetStatics();
        ResetDeviceState();
        Screen::SetSize(1280, 720);
        Log::MuteStderr(false);
    }
    // A scene made by `build`, loaded first and given its first frame.
    void Start(const std::string& name, std::function<void()> build) {
        // The builder runs inside LoadFirstScene below, so a lambda passed to Start may capture
        // the test's locals by reference.
        e->RegisterScene(name, std::move(build));
        e->LoadFirstScene(name);
        e->Frame(kFrame);
    }
    // The load is asynchronous. After two frames the new scene has replaced the old one and its
    // components have started, which the callers rely on.
    void Load(const std::string& name) {
        e->LoadSceneAsync(name);
        e->Frame(kFrame);
        e->Frame(kFrame);
    }
    std::unique_ptr<Engine> e;
};

// ---------------------------------------------------------------- sound switch

struct SwitchHolder {
    SesAcKapa* sw = nullptr;
    UIImage* image = nullptr;
    // Two separate sprites, so comparing pointers is enough to tell which picture is showing.
    std::shared_ptr<Sprite> on = std::make_shared<Sprite>(), off = std::make_shared<Sprite>();
};

SwitchHolder MakeSwitch(bool deletePrefs = false) {
    SwitchHolder h;
    Object* icon = Object::Create("resim");
    // The picture sits on an object of its own, so the switch reaches it only through ses_image.
    h.image = icon->AddComponent<UIImage>();
    h.sw = Object::Create("SesAcKapa")->AddComponent<SesAcKapa>();
    h.sw->ses_acik = h.on;
    h.sw->ses_kapali = h.off;
    h.sw->ses_image = h.image;
    h.sw->delete_ses_prefs = deletePrefs;
    return h;
}

struct StoredCase {
    const char* name;
    int stored;          // -1: no key
    // Deletes the stored state before it is read, so even a stored "off" starts with sound.
    bool deletePrefs;
    float volume;
    bool showsOff;
    int storedAfter;
};

// Gives every StoredCase its own run of the Device fixture, with fresh preferences each time.
class SoundAtStart : public Device, public ::testing::WithParamInterface<StoredCase> {};

TEST_P(SoundAtStart, StoredStateAppliesWhenTheSwitchStarts) {
    const StoredCase& c = GetParam();
    if (c.stored != -1) Prefs::SetInt("ses_durumu", c.stored);
    AudioListener::volume(c.volume == 0 ? 1.0f : 0.0f);  // the opposite, so the start must set it
    SwitchHolder h;
    Start("s", [&] { h = MakeSwitch(c.deletePrefs); });
    EXPECT_EQ(AudioListener::volume(), c.volume);
    EXPECT_EQ(h.image->sprite, c.showsOff ? h.off : h.on);
    EXPECT_EQ(h.sw->sesDurumu, c.showsOff ? SesAcKapa::SesDurumu::kapali : SesAcKapa::SesDurumu::acik);
    // Compared as text, so the key has to exist afterwards even on a first start, where nothing
    // was stored.
    EXPECT_EQ(Prefs::Describe("ses_durumu"), std::to_string(c.storedAfter));
}

// Only a stored 1 means off. Any other value starts with sound and is overwritten: 7 gives volume
// 1, the "on" sprite and a stored 0.
INSTANTIATE_TEST_SUITE_P(
    Stored, SoundAtStart,
    ::testing::Values(StoredCase{"FirstStart", -1, false, 1, false, 0}, StoredCase{"StoredOn", 0, false, 1, false, 0},
                      StoredCase{"StoredOff", 1, false, 0, true, 1},
                      StoredCase{"StoredSevenIsOnAndRewritten", 7, false, 1, false, 0},
                      StoredCase{"StoredNegativeIsOnAndRewritten", -5, false, 1, false, 0},
                      StoredCase{"DeletedBeforeReadStartsOn", 1, true, 1, false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// A press changes volume, picture and stored value together, so the stored value goes from 0 to 1
// and back to 0.
TEST_F(Device, TwoPressesTurnTheSoundOffThenOnAgain) {
    SwitchHolder h;
    Start("s", [&] { h = MakeSwitch(); });
    h.sw->SesDurumDegistir();
    EXPECT_EQ(AudioListener::volume(), 0);
    EXPECT_EQ(h.image->sprite, h.off);
    EXPECT_EQ(Prefs::GetInt("ses_durumu", -1), 1);
    h.sw->SesDurumDegistir();
    EXPECT_EQ(AudioListener::volume(), 1);
    EXPECT_EQ(h.image->sprite, h.on);
    EXPECT_EQ(Prefs::GetInt("ses_durumu", -1), 0);
}

// ---------------------------------------------------------------- music

class MusicTest : public Device {
protected:
    void SetUp() override {
        // The base comes first because it creates the engine on which the scenes below are
        // registered.
        Device::SetUp();
        std::filesystem::create_directories(dir.path() / "Sounds");
        // At 8000 samples a second, 8000 * 30 samples last thirty seconds. That is longer than any
        // test here plays, so the loop does not take the playing time back to the start.
        audiotest::WriteWav(dir.path() / "Sounds" / "music.wav", {8000, 1, 16, 8000 * 30, 0.0});
        oldRoot = Resources::root();
        Resources::SetRoot(dir.path());
        // Each load of this scene builds another music object, which is how a second copy comes
        // about.
        e->RegisterScene("anasayfa", [] { CreateBackgroundMusic(); });
        e->RegisterScene("puzzle", [] { MainCamera(); });
    }
    void TearDown() override {
        // The engine and its audio sources go before the resource root is put back.
        Device::TearDown();
        Resources::SetRoot(oldRoot);
    }
    AudioSource* Music() const {
        return BackgroundMusic::instance ? BackgroundMusic::instance->backgorund_music.get() : nullptr;
    }
    audiotest::TempDir dir{"yapboz-music"};
    std::filesystem::path oldRoot;
};

TEST_F(MusicTest, PlaysLoopedFromTheFirstFrameAndKeepsTheScreenAwake) {
    e->LoadFirstScene("anasayfa");
    e->Frame(kFrame);
    ASSERT_NE(Music(), nullptr);
    EXPECT_TRUE(Music()->isPlaying());
    EXPECT_TRUE(Music()->loop);
    EXPECT_EQ(Screen::sleepTimeout(), Screen::kNeverSleep);
}

TEST_F(MusicTest, HomePageAgainKeepsTheOneTrackPlayingWithoutARestart) {
    e->LoadFirstScene("anasayfa");
    e->Frame(kFrame);
    // Kept as an address, to prove later that the survivor is the same object and not a
    // replacement.
    BackgroundMusic* first = BackgroundMusic::instance.get();
    Load("puzzle");
    e->RunSeconds(2);
    const double before = Music()->time();
    Load("anasayfa");
    // One more frame, so that the new copy's destruction is complete before the objects are
    // counted.
    e->Frame(kFrame);
    EXPECT_EQ(BackgroundMusic::instance.get(), first);
    int copies = 0;
    for (Object* o : e->AllObjects()) copies += o->GetComponent<BackgroundMusic>() != nullptr;
    EXPECT_EQ(copies, 1) << "the home page's copy destroyed itself";
    EXPECT_TRUE(Music()->isPlaying());
    // By now the track is about two seconds in. A restart would put its time near zero, below the
    // earlier reading.
    EXPECT_GT(Music()->time(), before) << "the track went on from where it was";
}

TEST_F(MusicTest, SilenceByTheMasterVolumeLeavesTheMusicPlaying) {
    e->LoadFirstScene("anasayfa");
    e->Frame(kFrame);
    AudioListener::volume(0);
    e->RunSeconds(1);
    EXPECT_TRUE(Music()->isPlaying());
}

// ---------------------------------------------------------------- screen fitting

struct ScreenCase {
    int w, h;
};

TEST(CameraUzaklik, EveryScreenShapeGivesTheFixedSizeOrANeighbour) {
    const float k = EkranOranlama::sabit_size;
    // The size is computed in floating point from the screen's sides, and rounding may land one
    // step beside the constant. nextafter gives exactly those two neighbours, so no wider
    // tolerance is needed.
    const float below = std::nextafter(k, 0.0f), above = std::nextafter(k, 100.0f);
    for (ScreenCase s : {ScreenCase{1920, 1080}, {1080, 1920}, {1280, 720}, {2400, 1080}, {1024, 768}, {768, 1024},
                         {2732, 2048}, {800, 1280}, {3, 7}, {1, 1}}) {
        for (auto o : {EkranOranlama::Orientation::Landspace, EkranOranlama::Orientation::Portrait}) {
            // The height goes first here, while ScreenCase lists the width first.
            const float size = EkranOranlama::CameraUzaklik(static_cast<float>(s.h), static_cast<float>(s.w), o);
            EXPECT_TRUE(size == k || size == below || size == above) << s.w << "x" << s.h << " gives " << size;
        }
    }
    // These two are exact: 1920 by 1080 and the same screen turned on its side give the same
    // float.
    EXPECT_EQ(EkranOranlama::CameraUzaklik(1080, 1920, EkranOranlama::Orientation::Landspace), 7.5644445f);
    EXPECT_EQ(EkranOranlama::CameraUzaklik(1920, 1080, EkranOranlama::Orientation::Landspace), 7.5644445f);
}

TEST_F(Device, CameraIsFittedAtStartOnFocusAndEveryFrameOnlyInDeveloperMode) {
    Camera* cam = nullptr;
    Start("s", [&] {
        cam = MainCamera(3);
        cam->gameObject().AddComponent<EkranOranlama>();
    });
    EXPECT_EQ(cam->orthographicSize, 7.5644445f);

    // Moved away from the fitted size, so that any new fitting becomes visible.
    cam->orthographicSize = 3;
    Screen::SetSize(720, 1280);  // the window was resized
    e->RunFrames(5);
    EXPECT_EQ(cam->orthographicSize, 3) << "nothing changes until focus comes back";
    e->QueueFocus(false);
    e->Frame(kFrame);
    EXPECT_EQ(cam->orthographicSize, 3) << "losing focus does nothing";
    // Focus changes are queued and delivered by the next frame, hence the frame after each one.
    e->QueueFocus(true);
    e->Frame(kFrame);
    EXPECT_EQ(cam->orthographicSize, 7.5644445f);

    cam->orthographicSize = 3;
    // The flag is static and is read while running, so switching it on after the start is enough.
    MainCameraComponents::developer = true;
    e->Frame(kFrame);
    EXPECT_EQ(cam->orthographicSize, 7.5644445f) << "developer mode fits in every frame";
}

// ---------------------------------------------------------------- quality

struct QualityRow {
    std::vector<GraphicsOptions*> buttons;
    std::vector<Object*> ticks;
    // Stays null when the row is made without a main camera.
    GraphicsOptions* restorer = nullptr;
};

QualityRow MakeQualityRow(bool withRestorer) {
    QualityRow row;
    std::vector<Ref<Object>> ticks;
    // All four ticks are made before any button, because each button gets the whole list: it has
    // to hide the other ticks as well as show its own.
    for (int i = 0; i < 4; ++i) {
        Object* tik = Object::Create("tik" + std::to_string(i));
        tik->SetActive(false);
        row.ticks.push_back(tik);
        ticks.push_back(tik);
    }
    for (int i = 0; i < 4; ++i) {
        auto* b = Object::Create("graphic" + std::to_string(i))->AddComponent<GraphicsOptions>();
        // The button's index is also its level and the place of its tick in the list, so these
        // three must keep the same order.
        b->graphic = static_cast<GraphicsOptions::Graphics>(i);
        b->tikler = ticks;
        row.buttons.push_back(b);
    }
    if (withRestorer) {
        // The copy on the main camera is no button. Setting main_camera_comp makes it the one that
        // applies the stored level and shows the tick at start.
        row.restorer = MainCamera()->gameObject().AddComponent<GraphicsOptions>();
        row.restorer->tikler = ticks;
        row.restorer->main_camera_comp = true;
    }
    return row;
}

std::vector<bool> Shown(const QualityRow& row) {
    std::vector<bool> out;
    for (Object* t : row.ticks) out.push_back(t->activeSelf());
    return out;
}

TEST_F(Device, WithNothingStoredTheCurrentLevelsTickShowsAndNothingIsStored) {
    // Set before the scene starts, since the start reads the current level when no key is stored.
    QualitySettings::SetQualityLevel(1);
    QualityRow row;
    Start("s", [&] { row = MakeQualityRow(true); });
    EXPECT_EQ(Shown(row), (std::vector<bool>{false, true, false, false}));
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 1);
    EXPECT_FALSE(Prefs::HasKey("graphic"));
}

TEST_F(Device, PressingHighSetsLevelTwoStoresItAndShowsOnlyItsTick) {
    QualitySettings::SetQualityLevel(1);
    QualityRow row;
    Start("s", [&] { row = MakeQualityRow(true); });
    row.buttons[2]->Graphic();
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);
    EXPECT_EQ(Prefs::Describe("graphic"), "2");
    EXPECT_EQ(Shown(row), (std::vector<bool>{false, false, true, false}));
    // The second press starts with tick 2 showing, so this also checks that the old tick is taken
    // away.
    row.buttons[0]->Graphic();
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
    EXPECT_EQ(Shown(row), (std::vector<bool>{true, false, false, false}));
}

TEST_F(Device, TheStoredLevelIsRestoredOnlyWhereTheMainCameraCopyStarts) {
    Prefs::SetInt("graphic", 3);
    QualitySettings::SetQualityLevel(1);
    QualityRow row;
    // Although 3 is stored, no restorer exists here, so neither the level nor a tick changes.
    Start("buttons only", [&] { row = MakeQualityRow(false); });
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 1) << "the buttons alone leave the level alone";
    EXPECT_EQ(Shown(row), (std::vector<bool>{false, false, false, false}));

    // The builder refills row when the scene is loaded. Its earlier pointers belong to the scene
    // being replaced and must not be used after the load.
    e->RegisterScene("with camera", [&] { row = MakeQualityRow(true); });
    Load("with camera");
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 3);
    EXPECT_EQ(Shown(row), (std::vector<bool>{false, false, false, true}));
}

TEST_F(Device, ADamagedStoredLevelShowsTheLevelTheEngineTook) {
    // 42 is beyond the last level and is brought down to 3. The tick has to follow the level in
    // force: the stored number is no valid place in a list of four.
    Prefs::SetInt("graphic", 42);
    QualityRow row;
    Start("s", [&] { row = MakeQualityRow(true); });
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 3);
    EXPECT_EQ(Shown(row), (std::vector<bool>{false, false, false, true})) << "one tick, never none";
}

TEST(Quality, LevelsChangeWhatIsDrawnAndTheScreenPicksTheDefault) {
    EXPECT_EQ(QualitySettings::DefaultLevelForScreenHeight(720), 1);
    // The step lies at a height of 1000: 999 still gives level 1, and 1000 gives level 2.
    EXPECT_EQ(QualitySettings::DefaultLevelForScreenHeight(999), 1);
    EXPECT_EQ(QualitySettings::DefaultLevelForScreenHeight(1000), 2);
    EXPECT_EQ(QualitySettings::DefaultLevelForScreenHeight(1440), 2);
    const int sizes[] = {512, 512, 1024, 1024};
    // Each level is compared with the one before it, so both values have to rise strictly from
    // level to level, and level 0 must already be above zero.
    float particles = 0, shadow = 0;
    for (int level = 0; level < 4; ++level) {
        QualitySettings::SetQualityLevel(level);
        EXPECT_EQ(QualitySettings::pictureSize(), sizes[level]);
        EXPECT_EQ(QualitySettings::linearFiltering(), level > 0);
        EXPECT_GT(QualitySettings::particleShare(), particles);
        EXPECT_GT(QualitySettings::shadowSoftness(), shadow);
        particles = QualitySettings::particleShare();
        shadow = QualitySettings::shadowSoftness();
    }
    EXPECT_EQ(QualitySettings::particleShare(), 1.5f) << "ultra throws more than designed";
    // Levels below the range are brought up to 0, the counterpart of the upper limit.
    QualitySettings::SetQualityLevel(-4);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
    QualitySettings::Reset();
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);
}

TEST_F(Device, ABurstThrowsItsShareOfParticlesButNeverNone) {
    struct Case {
        int level, count, thrown;
    };
    // Level 0 halves the count and level 3 adds half again, so 10 becomes 5 or 15. One particle at
    // level 0 would be half a particle and is kept as one, while a count of zero stays zero.
    for (Case c : {Case{0, 10, 5}, Case{1, 10, 8}, Case{2, 10, 10}, Case{3, 10, 15}, Case{0, 1, 1}, Case{3, 0, 0}}) {
        QualitySettings::SetQualityLevel(c.level);
        auto* burst = Object::Create("burst")->AddComponent<ParticleBurst>();
        burst->count = c.count;
        // Without this the burst could also start by itself; Play is meant to be the only start.
        // Keep then leaves the finished burst in place, so its particles can be counted.
        burst->playOnAwake = false;
        burst->whenDone = BurstEnd::Keep;
        burst->Play();
        EXPECT_EQ(burst->particles().size(), static_cast<std::size_t>(c.thrown)) << "level " << c.level << ", count " << c.count;
    }
}

// Each 2x2 block becomes its alpha-weighted mean, rounded; a clear block keeps the plain mean of
// the colours bled under it; an odd picture's last column is left out.
TEST(Quality, HalvingTakesEachBlocksAlphaWeightedMeanRounded) {
    struct Case {
        const char* what;
        int width, height;
        std::vector<std::array<int, 2>> redAlpha;  // row by row
        int red, alpha;
    };
    // In the mixed case the two clear pixels have no weight in the colour but do count for the
    // alpha: (255 + 85) / 4 = 85. In the odd one only columns 0 and 1 are used: (40 + 80 + 40 +
    // 80) / 4 = 60.
    const std::vector<Case> cases = {
        {"opaque: 47 / 4 rounds up", 2, 2, {{{10, 255}}, {{11, 255}}, {{12, 255}}, {{14, 255}}}, 12, 255},
        {"clear: 407 / 4 rounds down", 2, 2, {{{100, 0}}, {{101, 0}}, {{102, 0}}, {{104, 0}}}, 102, 0},
        {"mixed: (200*255 + 100*85) / 340 = 175", 2, 2, {{{200, 255}}, {{0, 0}}, {{0, 0}}, {{100, 85}}}, 175, 85},
        {"odd width: the third column is left out", 3, 2,
         {{{40, 255}}, {{80, 255}}, {{250, 255}}, {{40, 255}}, {{80, 255}}, {{250, 255}}}, 60, 255},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Image img = Image::blank(c.width, c.height);
        for (int i = 0; i < c.width * c.height; ++i) {
            // Turns the running index into a place row by row: with width 3, index 4 is column 1
            // of row 1.
            std::uint8_t* p = img.at(i % c.width, i / c.width);
            p[0] = static_cast<std::uint8_t>(c.redAlpha[static_cast<std::size_t>(i)][0]);
            p[3] = static_cast<std::uint8_t>(c.redAlpha[static_cast<std::size_t>(i)][1]);
        }
        // With a limit of 1, a single halving is enough: 2x2 becomes 1x1, and so does 3x2, because
        // the halved width drops its remainder.
        const Image half = ShrunkToFit(img, 1);
        ASSERT_EQ(half.width, 1);
        ASSERT_EQ(half.height, 1);
        EXPECT_EQ(half.at(0, 0)[0], c.red);
        EXPECT_EQ(half.at(0, 0)[3], c.alpha);
    }
}

TEST(Quality, ShrinkingHalvesUntilThePictureFitsAndKeepsEdgeColours) {
    Image img = Image::blank(1024, 600);
    // A red opaque pixel beside clear ones: the clear pixels' black must not darken it.
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 1024; ++x)
            if (x % 2 == 0) {
                std::uint8_t* p = img.at(x, y);
                p[0] = 200;
                p[3] = 255;
            }
    Image small = ShrunkToFit(img, 512);
    EXPECT_EQ(small.width, 512);
    EXPECT_EQ(small.height, 300);
    // Each block holds two red and two clear pixels. A plain mean would give 100; weighting by
    // alpha keeps 200.
    EXPECT_EQ(small.at(10, 10)[0], 200);
    // The alpha is averaged plainly: 510 / 4 = 127.5, so either way of rounding is accepted.
    EXPECT_NEAR(small.at(10, 10)[3], 128, 1);
    EXPECT_EQ(ShrunkToFit(img, 2048).width, 1024) << "a picture that fits stays as it is";
    // Halving stops at the first size whose longer side fits: 1024, then 512, which is still above
    // 300, then 256. The result may therefore be well under the limit.
    EXPECT_EQ(ShrunkToFit(img, 300).width, 256);
}

// ---------------------------------------------------------------- housekeeping

TEST_F(Device, FrameRateIsSixtyFromCreationAndAgainOnEveryFocusChange) {
    Start("s", [] { Object::Create("fps")->AddComponent<FrameRateManager>(); });
    EXPECT_EQ(Application::targetFrameRate(), 60);
    for (bool focus : {false, true}) {
        // Lowered first, so that the return to 60 can only come from the focus change. Losing
        // focus has to restore it just as gaining it does.
        Application::targetFrameRate(30);
        e->QueueFocus(focus);
        e->Frame(kFrame);
        EXPECT_EQ(Application::targetFrameRate(), 60) << "focus " << focus;
    }
}

TEST(RamManagementCadence, MultiplesOfSixtyCollect) {
    EXPECT_TRUE(RamManagement::CollectsAt(120));
    EXPECT_TRUE(RamManagement::CollectsAt(60));
    // All the frames between two multiples are checked, so a shorter cadence would be caught.
    for (int f = 121; f <= 179; ++f) EXPECT_FALSE(RamManagement::CollectsAt(f)) << f;
    EXPECT_TRUE(RamManagement::CollectsAt(180));
}

TEST_F(Device, CollectionRunsOnceAtFrame120AndNotAgainBefore180) {
    Start("s", [] { Object::Create("RamManagement")->AddComponent<RamManagement>(); });
    while (Time::frameCount() < 119) e->Frame(kFrame);
    // The count runs on from earlier collections, such as the one due at frame 60, so only the
    // difference matters.
    const int before = Memory::collections();
    // This frame takes the counter from 119 to 120.
    e->Frame(kFrame);
    ASSERT_EQ(Time::frameCount(), 120);
    EXPECT_EQ(Memory::collections(), before + 1);
    while (Time::frameCount() < 179) e->Frame(kFrame);
    EXPECT_EQ(Memory::collections(), before + 1);
}

TEST_F(Device, AfterEverySceneLoadAssetsNothingHoldsAreReleased) {
    audiotest::TempDir dir("yapboz-unload");
    std::filesystem::create_directories(dir.path() / "Sounds");
    audiotest::WriteWav(dir.path() / "Sounds" / "a.wav", {8000, 1, 16, 800, 0.0});
    audiotest::WriteWav(dir.path() / "Sounds" / "b.wav", {8000, 1, 16, 800, 0.0});
    const auto oldRoot = Resources::root();
    Resources::SetRoot(dir.path());
    e->RegisterScene("next", [] {
        Object::Create("player")->AddComponent<AudioSource>()->clip = Resources::LoadAudioClip("Sounds/b");
    });
    Start("s", [] { Object::Create("RamManagement")->AddComponent<RamManagement>(); });
    // The returned pointer is dropped at once, so nothing but the resource cache can still hold
    // the clip; the weak pointer shows when that lets go too.
    std::weak_ptr<AudioClip> dropped = Resources::LoadAudioClip("Sounds/a");
    const int unloads = Memory::unloads();
    Load("next");
    // One scene load causes exactly one unload. The keeper made in the first scene has to outlive
    // that scene to do it.
    EXPECT_EQ(Memory::unloads(), unloads + 1);
    EXPECT_TRUE(dropped.expired()) << "a clip nothing holds is let go";
    // Only Sounds/b remains, held by the new scene's audio source.
    EXPECT_EQ(Resources::CachedClipFiles().size(), 1u) << "the clip the new scene holds stays";
    // Put back before the temporary folder goes out of scope.
    Resources::SetRoot(oldRoot);
}

TEST_F(Device, SecondCopiesOfTheKeepersDestroyThemselvesAndTheFirstSurvive) {
    // An empty scene in between, so that loading "home" again builds both keepers anew while the
    // first ones live on.
    e->RegisterScene("other", [] {});
    Start("home", [] {
        Object::Create("RamManagement")->AddComponent<RamManagement>();
        Object::Create("DontDestroyObject")->AddComponent<DontDestroyObject>();
    });
    // Plain addresses are kept for comparing identity; a replacement would also leave one copy of
    // each, which the counts alone would not reveal.
    RamManagement* ram = RamManagement::instance.get();
    DontDestroyObject* keeper = DontDestroyObject::instance.get();
    ASSERT_TRUE(ram && keeper);
    Load("other");
    Load("home");
    EXPECT_EQ(RamManagement::instance.get(), ram);
    EXPECT_EQ(DontDestroyObject::instance.get(), keeper);
    int rams = 0, keepers = 0;
    for (Object* o : e->AllObjects()) {
        rams += o->GetComponent<RamManagement>() != nullptr;
        keepers += o->GetComponent<DontDestroyObject>() != nullptr;
    }
    EXPECT_EQ(rams, 1);
    EXPECT_EQ(keepers, 1);
}

TEST_F(Device, TheCursorIsSetOnlyOnTheWindowsDesktop) {
    auto hand = std::make_shared<Sprite>();
    for (auto platform : {RuntimePlatform::LinuxPlayer, RuntimePlatform::Android, RuntimePlatform::WindowsPlayer}) {
        Cursor::Reset();
        // The instance of the previous pass still counts as the first, and the new object would
        // give way to it without setting a cursor.
        RamManagement::ResetForNewRun();
        Application::platform(platform);
        e->BeginBuild();  // as in a scene: Awake once the fields are set
        Object::Create("RamManagement")->AddComponent<RamManagement>()->cursorTexture = hand;
        e->EndBuild();
        const bool windows = platform == RuntimePlatform::WindowsPlayer;
        // Compares two truths, so it also fails when another platform gets the cursor.
        EXPECT_EQ(Cursor::texture() == hand, windows) << Application::PlatformName(platform);
        if (windows) {
            EXPECT_EQ(Cursor::hotspot().x, 25);
            EXPECT_EQ(Cursor::hotspot().y, 25);
            EXPECT_EQ(Cursor::mode(), CursorMode::ForceSoftware);
        }
    }
}

TEST_F(Device, TheWipeDeletesEveryPreferenceOnlyWhenSwitchedOn) {
    for (const char* key : {"yildiz_count", "dil", "ses_durumu", "graphic", "aslan_kilitli_button", "son_dt"})
        Prefs::SetInt(key, 1);
    // The component's default is off, so merely having it in a scene leaves all six keys alone.
    Start("off", [] { Object::Create("wipe")->AddComponent<DeletePrefabs>(); });
    EXPECT_EQ(Prefs::Keys().size(), 6u);
    e->RegisterScene("on", [] { Object::Create("wipe")->AddComponent<DeletePrefabs>()->delete_ = true; });
    Load("on");
    EXPECT_TRUE(Prefs::Keys().empty());
}

TEST_F(Device, TheUpdateManagerIsMadeOnlyOnAndroid) {
    // Android comes last on purpose: an update manager made in an earlier pass would still be
    // found in the next one.
    for (auto platform : {RuntimePlatform::LinuxPlayer, RuntimePlatform::Android}) {
        Application::platform(platform);
        Object::Create("UpdateControl")->AddComponent<UpdateControl>()->updateManager = LoadTemplate("Prefabs/updateManager");
        e->Frame(kFrame);
        EXPECT_EQ(e->Find("updateManager") != nullptr, platform == RuntimePlatform::Android);
    }
}

// ---------------------------------------------------------------- developer aids

TEST_F(Device, DeveloperObjectsStayOffUnlessDeveloperModeIsOn) {
    for (bool developer : {false, true}) {
        MainCameraComponents::developer = developer;
        // No frame runs between this and the checks, so the objects have to be switched on or off
        // while the template is being instantiated. The flag is therefore set first.
        Object* root = Instantiate(LoadTemplate(DeveloperComponents::kTemplate));
        ASSERT_NE(root, nullptr);
        auto* aids = root->GetComponent<DeveloperComponents>();
        ASSERT_EQ(aids->objects.size(), 2u);
        for (auto& o : aids->objects) EXPECT_EQ(o->activeSelf(), developer) << o->name();
        Destroy(root);
        // Completes the destruction before the next pass makes its own root.
        e->Frame(kFrame);
    }
}

TEST_F(Device, InDeveloperModeAPuzzleGetsPieceNumbersAndTheSpaceKeyPutsPiecesInPlace) {
    // Set before the scene starts, because the camera's component adds the aids only in this mode.
    MainCameraComponents::developer = true;
    Start("puzzle", [] {
        MainCamera()->gameObject().AddComponent<MainCameraComponents>();
        for (int i = 1; i <= 3; ++i) {
            const std::string n = " (" + std::to_string(i) + ")";
            // Places and pieces are matched by the number in their names. Place i lies at (i, 0)
            // and piece i at (0, -i), so after the key an x equal to i proves that each piece went
            // to its own place.
            Object::Create("back" + n)->transform().position({static_cast<float>(i), 0, 0});
            Object* piece = Object::Create("parca" + n);
            piece->tag("parca");
            piece->transform().position({0, static_cast<float>(-i), 0});
        }
    });
    e->Frame(kFrame);
    Object* piece2 = e->Find("parca (2)");
    ASSERT_NE(piece2, nullptr);
    Object* number = piece2->FindDescendant("numara");
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->GetComponent<Text>()->text(), "2");
    ASSERT_NE(e->Find("kare_suresi"), nullptr) << "the frame-time readout shows";

    // The key is only queued; the frame that follows delivers it.
    Input::QueueKeyDown(KeyCode::Space);
    e->Frame(kFrame);
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(e->Find("parca (" + std::to_string(i) + ")")->transform().position().x, static_cast<float>(i));
}

TEST_F(Device, TestKodMovesOnlyOnTheSpaceKeyAndHayvanYapimFollowsEveryFrame) {
    Object *target = nullptr, *mover = nullptr, *back = nullptr, *fore = nullptr;
    Start("s", [&] {
        target = Object::Create("target");
        mover = Object::Create("mover");
        auto* aid = Object::Create("TestKod")->AddComponent<TestKod>();
        aid->target = {target};
        // The second object has no target at the same place in the list, so lists of unequal
        // length have to be handled.
        aid->current = {mover, Object::Create("extra")};
        back = Object::Create("back");
        fore = Object::Create("fore");
        auto* editor = Object::Create("editor")->AddComponent<HayvanYapimUntyEditor>();
        editor->backs = {back};
        editor->fores = {fore};
    });
    // Moved only after the scene's first frame, so fore can match back solely by being updated in
    // a later frame, not by a single copy at the start.
    target->transform().position({4, 5, 0});
    back->transform().position({-2, 1, 0});
    back->transform().localScale({2, 3, 1});
    e->Frame(kFrame);
    EXPECT_EQ(mover->transform().position().x, 0) << "no key, no move";
    EXPECT_EQ(fore->transform().position().x, -2);
    EXPECT_EQ(fore->transform().localScale().y, 3);
    Input::QueueKeyDown(KeyCode::Space);
    e->Frame(kFrame);
    EXPECT_EQ(mover->transform().position().x, 4);
    EXPECT_EQ(mover->transform().position().y, 5);
}

}  // namespace
