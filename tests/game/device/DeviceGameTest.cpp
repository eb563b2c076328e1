// The device room in the whole game, on the built resources: a stored "off" silences the first
// frame, music included; the master volume reaches music, voices and effects on a real mixer; and
// the quality level decides how fine a puzzle's picture is.
#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/MixerBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "engine/io/Prefs.h"
#include "engine/io/Resources.h"
#include "engine/platform/Application.h"
#include "engine/platform/QualitySettings.h"
#include "engine/platform/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Template.h"
#include "engine/ui/UiPicking.h"
#include "game/device/DeviceObjects.h"
#include "game/device/SesAcKapa.h"
#include "game/language/Sesler.h"
#include "game/scenes/GameRegistry.h"
#include "game/scenes/PuzzleTemplate.h"

using namespace engine;

namespace {

// Records the master volume each sound started under.
class StartRecorder : public AudioBackend {
public:
    std::vector<std::pair<std::string, float>> started;
    int Play(const AudioClip& clip, bool, float, double) override {
        // The volume is noted at the moment of starting; a later change does not alter the record.
        started.emplace_back(clip.name, master_);
        // The count serves as the handle: 1 for the first sound, 2 for the next, so handles never
        // repeat.
        return static_cast<int>(started.size());
    }
    void Stop(int) override {}
    void SetVolume(int, float) override {}
    void SetMasterVolume(float volume) override { master_ = volume; }

private:
    // Starts at full volume, so a sound played before the game has set the master volume is
    // recorded as 1 and not as silent.
    float master_ = 1;
};

// Starts each test from cleared prefs, input and game state, with a fresh engine that has the game
// registered but no scene loaded. A test first stores its settings or picks an audio backend, then
// calls StartGame, because what is under test is what the start does with them.
class DeviceInGame : public ::testing::Test {
protected:
    void SetUp() override {
        // Skipping here also skips the test body, but TearDown still runs, with e and device both
        // null; resetting them then does nothing.
        if (!std::filesystem::exists(std::filesystem::path(YAPBOZ_BUILT_RESOURCES) / "Sounds/music.ogg"))
            GTEST_SKIP() << "the built resources are missing";
        Log::Clear();
        Log::MuteStderr(true);
        Prefs::Close();
        Prefs::DeleteAll();
        Application::Reset();
        Application::systemLanguage("Turkish");
        Input::Reset();
        yapboz::ResetGameState();
        Resources::SetRoot(YAPBOZ_BUILT_RESOURCES);
        e = std::make_unique<Engine>();
        InstallUiPicker(*e);
        yapboz::RegisterGame(*e);
    }
    void TearDown() override {
        // The engine goes before the device: AudioSource was given a bare pointer to the backend,
        // and sounds in the scenes may still use it while they are torn down.
        e.reset();
        device.reset();
        Prefs::DeleteAll();
        yapboz::ResetGameState();
        Log::MuteStderr(false);
    }
    bool OpenDevice() {
        // The last argument 0 keeps a driver already chosen in the environment; otherwise SDL's
        // dummy driver lets the mixer run on a machine without sound hardware.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        device = CreateMixerAudioBackend();
        // The fixture keeps ownership; AudioSource gets only the pointer. When no device opens,
        // false lets the caller skip the mixer checks.
        if (device) AudioSource::SetBackend(device.get());
        return device != nullptr;
    }
    void StartGame() {
        e->LoadFirstScene(yapboz::kStartScene);
        // Exactly one frame, so the checks after it see the state of the very first one.
        e->Frame(1.0f / 60);
    }
    void Open(const std::string& scene) {
        yapboz::OpenScene(scene);
        e->RunFrames(3);
    }
    // Channel volumes (0..128) of everything the mixer plays.
    static std::vector<int> Playing() {
        std::vector<int> out;
        // Passing -1 asks for the number of channels without changing it, and Mix_Volume with -1
        // likewise reads a volume without setting it.
        for (int ch = 0; ch < Mix_AllocateChannels(-1); ++ch)
            if (Mix_Playing(ch)) out.push_back(Mix_Volume(ch, -1));
        return out;
    }
    static AudioSource* Music() {
        // Null until the background music object exists, so tests check the result before using
        // it.
        return yapboz::BackgroundMusic::instance ? yapboz::BackgroundMusic::instance->backgorund_music.get() : nullptr;
    }

    std::unique_ptr<Engine> e;
    std::unique_ptr<AudioBackend> device;
};

TEST_F(DeviceInGame, AStoredOffSilencesTheVeryFirstFrameMusicIncluded) {
    // 1 is the stored "off"; it has to be there before StartGame.
    Prefs::SetInt("ses_durumu", 1);
    const bool sound = OpenDevice();
    StartGame();
    EXPECT_EQ(AudioListener::volume(), 0);
    ASSERT_NE(Music(), nullptr);
    EXPECT_TRUE(Music()->isPlaying()) << "silenced, not stopped";
    if (sound) {
        // One channel playing at volume 0: an empty list would mean that the music had been
        // stopped or never started.
        EXPECT_EQ(Playing(), std::vector<int>{0});
    }
}

TEST_F(DeviceInGame, WithAStoredOffTheMusicStartsUnderASilentMasterVolume) {
    Prefs::SetInt("ses_durumu", 1);
    // The recorder needs no audio device, so this order check runs on machines where the mixer
    // cannot open.
    StartRecorder recorder;
    AudioSource::SetBackend(&recorder);
    StartGame();
    // The recorder lives on this function's stack while the engine lasts until TearDown, so it
    // must be detached before the function returns.
    AudioSource::SetBackend(nullptr);
    ASSERT_FALSE(recorder.started.empty());
    EXPECT_EQ(recorder.started.front().first, "music");
    // Music started first and muted afterwards would show up here as 1, although the volume at the
    // end of the frame would be 0.
    for (const auto& [clip, master] : recorder.started) EXPECT_EQ(master, 0) << clip << " started audible";
}

TEST_F(DeviceInGame, TheMasterVolumeReachesMusicVoicesAndEffects) {
    if (!OpenDevice()) GTEST_SKIP() << "no audio device could be opened";
    StartGame();
    Open("aslan");
    ASSERT_EQ(e->activeScene().name, "aslan");
    ASSERT_FALSE(yapboz::Sesler::ses_dosyalari.empty());
    AudioSource* voice = yapboz::Sesler::ses_dosyalari.front().ses_dosyasi.get();
    ASSERT_NE(voice, nullptr);
    voice->Play();
    Instantiate(LoadTemplate(yapboz::kSnappingSoundTemplate));
    e->RunFrames(1);
    std::vector<int> before = Playing();
    // Three sounds must be on channels at once, or the muting below would not cover music, voice
    // and effect together.
    ASSERT_GE(before.size(), 3u) << "music, a voice and the snap";
    for (int v : before) EXPECT_GT(v, 0);

    AudioListener::volume(0);
    std::vector<int> muted = Playing();
    EXPECT_EQ(muted.size(), before.size()) << "muting stops nothing";
    for (int v : muted) EXPECT_EQ(v, 0);
    // Starting the voice again checks that the master volume also applies to a sound that begins
    // after the change, not just to channels already playing.
    voice->Play();
    for (int v : Playing()) EXPECT_EQ(v, 0) << "a sound started while muted is silent too";

    AudioListener::volume(1);
    for (int v : Playing()) EXPECT_GT(v, 0);
}

TEST_F(DeviceInGame, PressingTheSwitchInThePanelMutesTheRunningMusic) {
    StartGame();
    Object* sw = e->Find("anasayfa_canvas");
    ASSERT_NE(sw, nullptr);
    auto* component = sw->GetComponent<yapboz::SesAcKapa>();
    ASSERT_NE(component, nullptr) << "the switch's component starts with the home page, not with the panel";
    // Find returns null for the switch while its panel is hidden, so the component is reached
    // through the canvas, which is active from the start.
    EXPECT_EQ(e->Find("SesAcKapa"), nullptr) << "the switch itself waits in the hidden panel";
    // The prefs were cleared in SetUp, so the sound is on and this one call turns it off.
    component->SesDurumDegistir();
    EXPECT_EQ(AudioListener::volume(), 0);
    // The default -1 tells a setting that was never written from a stored 0.
    EXPECT_EQ(Prefs::GetInt("ses_durumu", -1), 1);
    EXPECT_TRUE(Music()->isPlaying());
}

TEST_F(DeviceInGame, LowQualityCutsTheHalfSizePictureAndHighTheFullOne) {
    StartGame();
    // The silhouette is soft: made at half the picture's size where it is drawn filtered (every
    // level but the lowest), at the picture's own size where its blocks would show.
    struct Level {
        int level, picture, silhouette;
    };
    // Levels 0 and 1 use a 512 picture, 2 and 3 one of 1024. The silhouette is half of that except
    // at level 0: 512 / 2 = 256 at level 1, 1024 / 2 = 512 at levels 2 and 3, but the full 512 at
    // level 0.
    for (const Level l : {Level{0, 512, 512}, Level{1, 512, 256}, Level{2, 1024, 512}, Level{3, 1024, 512}}) {
        const int level = l.level;
        QualitySettings::SetQualityLevel(level);
        // The scenes alternate, aslan for even levels and kedi for odd ones, so each level opens a
        // different puzzle from the one before. The level is set first because the picture is made
        // while the scene opens.
        Open(level % 2 ? "kedi" : "aslan");
        Object* silhouette = e->Find("silhouette");
        ASSERT_NE(silhouette, nullptr);
        const auto& image = silhouette->GetComponent<SpriteRenderer>()->sprite->image;
        // The longer side is compared, since a figure need not be square.
        EXPECT_EQ(std::max(image->width, image->height), l.silhouette) << "level " << level;
        EXPECT_EQ(QualitySettings::pictureSize(), l.picture) << "level " << level;
        Object* piece = e->Find("parca (1)");
        ASSERT_NE(piece, nullptr);
        // Fewer pixels must not make the figure smaller: its width in world units stays within 0.5
        // of kFigureWorldSize at each level.
        EXPECT_NEAR(silhouette->GetComponent<SpriteRenderer>()->worldSize().x, yapboz::kFigureWorldSize, 0.5f)
            << "the figure keeps its size on screen";
    }
}

}  // namespace
