// The SDL_mixer device back end on a real mixer (the dummy audio driver unless told otherwise):
// many sounds at once, voices that never stop someone else's sound, the master volume on every
// channel, and decoded lengths that agree with the lengths the game computes headless.
#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <chrono>
#include <thread>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/audio/MixerBackend.h"
#include "engine/core/Log.h"
#include "engine/io/Resources.h"
#include "tests/engine/audio/WavWriter.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

class Mixer : public ::testing::Test {
protected:
    void SetUp() override {
        // The final 0 means an existing value is not overwritten.
        setenv("SDL_AUDIODRIVER", "dummy", 0);  // keep a driver chosen from outside
        Log::Clear();
        Log::MuteStderr(true);
        device = CreateMixerAudioBackend();
        if (!device) GTEST_SKIP() << "no audio device could be opened";
        // Four seconds is long enough for a sound to be still playing when a test checks it, so a
        // stopped voice was stopped by the device and did not simply run out.
        audiotest::WriteWav(dir.path() / "long.wav", {44100, 1, 16, 4 * 44100});
        clip.name = "long";
        clip.file = (dir.path() / "long.wav").string();
        clip.length = 4;
    }
    // Runs after a skipped SetUp too, when device is null and reset does nothing. Closing the
    // device here lets the next test open its own.
    void TearDown() override {
        device.reset();
        Log::MuteStderr(false);
    }
    // Channel volumes of everything the mixer is playing, 0..128.
    static std::vector<int> PlayingVolumes() {
        std::vector<int> out;
        // An argument of -1 only asks: Mix_AllocateChannels returns the current channel count and
        // Mix_Volume the current volume, and neither changes anything.
        for (int ch = 0; ch < Mix_AllocateChannels(-1); ++ch)
            if (Mix_Playing(ch)) out.push_back(Mix_Volume(ch, -1));
        // Sorted so that tests can compare volumes without knowing which channel a sound was
        // given.
        std::sort(out.begin(), out.end());
        return out;
    }

    audiotest::TempDir dir{"yapboz-mixer"};
    std::unique_ptr<AudioBackend> device;
    AudioClip clip;
};

TEST_F(Mixer, ManyEffectsAtOnceAllKeepPlaying) {
    std::vector<int> voices;
    // SDL_mixer starts with 8 channels, so 48 sounds at once need the back end to allocate more.
    for (int i = 0; i < 48; ++i) voices.push_back(device->Play(clip, false, 1, 0));
    for (int v : voices) {
        ASSERT_GT(v, 0);
        EXPECT_TRUE(device->IsPlaying(v)) << "voice " << v;
    }
    // std::unique only finds neighbours that are equal, so the numbers are sorted first.
    std::sort(voices.begin(), voices.end());
    EXPECT_EQ(std::unique(voices.begin(), voices.end()), voices.end()) << "every sound has its own number";
}

TEST_F(Mixer, WhenEveryChannelIsBusyTheOldestEffectGivesWayNotTheMusic) {
    // Started first, the music is the oldest sound of all. Giving way by age alone would stop it
    // before any effect.
    int music = device->Play(clip, true, 1, 0);
    std::vector<int> effects;
    for (int i = 0; i < 200; ++i) effects.push_back(device->Play(clip, false, 1, 0));
    EXPECT_TRUE(device->IsPlaying(music));
    EXPECT_FALSE(device->IsPlaying(effects.front()));
    EXPECT_TRUE(device->IsPlaying(effects.back()));
    int playing = 0;
    for (int v : effects) playing += device->IsPlaying(v);
    EXPECT_GE(playing, 64) << "the mixer grew past its first channels";
}

TEST_F(Mixer, StoppingAnOldVoiceLeavesTheChannelsNextSoundAlone) {
    int first = device->Play(clip, false, 1, 0);
    device->Stop(first);
    EXPECT_FALSE(device->IsPlaying(first));
    int second = device->Play(clip, false, 1, 0);  // most likely on the same channel
    device->Stop(first);
    device->SetVolume(first, 0);
    EXPECT_TRUE(device->IsPlaying(second));
    // One channel at full volume shows that neither the late Stop nor the late SetVolume to 0 for
    // the first voice reached the second sound.
    EXPECT_EQ(PlayingVolumes(), std::vector<int>{MIX_MAX_VOLUME});
}

TEST_F(Mixer, MasterVolumeScalesEveryChannelAndSilenceKeepsThemPlaying) {
    int music = device->Play(clip, true, 1, 0);
    int effect = device->Play(clip, false, 0.5f, 0);
    device->SetMasterVolume(0.5f);
    // A channel's volume is 128 times the sound's volume times the master: 128 * 0.5 * 0.5 = 32
    // for the effect and 128 * 1 * 0.5 = 64 for the music.
    EXPECT_EQ(PlayingVolumes(), (std::vector<int>{32, 64}));
    int later = device->Play(clip, false, 1, 0);
    EXPECT_EQ(PlayingVolumes(), (std::vector<int>{32, 64, 64})) << "a new sound starts at the master volume";
    device->SetVolume(effect, 1);
    EXPECT_EQ(PlayingVolumes(), (std::vector<int>{64, 64, 64}));
    device->SetMasterVolume(0);
    EXPECT_EQ(PlayingVolumes(), (std::vector<int>{0, 0, 0}));
    EXPECT_TRUE(device->IsPlaying(music) && device->IsPlaying(effect) && device->IsPlaying(later));
    device->SetMasterVolume(1);
    // The sounds' own volumes outlive a master of 0. If only the scaled values were kept, there
    // would be nothing to scale back up from.
    EXPECT_EQ(PlayingVolumes(), (std::vector<int>{128, 128, 128}));
}

TEST_F(Mixer, LaterStartPlaysTheRestAndAStartPastTheEndPlaysNothing) {
    // The clip is 4 s long: starting at 3.5 leaves half a second to play, while 4.5 lies past the
    // end and returns -1 in place of a voice.
    EXPECT_TRUE(device->IsPlaying(device->Play(clip, false, 1, 3.5)));
    EXPECT_EQ(device->Play(clip, false, 1, 4.5), -1);
}

TEST_F(Mixer, UnreadableFileIsSilentAndReportedOnce) {
    AudioClip missing = clip;
    missing.file = (dir.path() / "missing.ogg").string();
    EXPECT_EQ(device->Play(missing, false, 1, 0), -1);
    // The second attempt differs in its loop flag, and it must neither play nor add a second
    // warning.
    EXPECT_EQ(device->Play(missing, true, 1, 0), -1);
    int warnings = 0;
    for (const auto& line : Log::Lines()) warnings += line.text.find("missing.ogg") != std::string::npos;
    EXPECT_EQ(warnings, 1);
}

TEST_F(Mixer, OnlyOneDeviceOpensAndItUninstallsItselfWhenClosed) {
    EXPECT_EQ(CreateMixerAudioBackend(), nullptr);
    AudioSource::SetBackend(device.get());
    device.reset();
    EXPECT_EQ(AudioSource::backend(), nullptr);
    // Only possible because the reset above closed the first device; while that one was open, the
    // same call returned null.
    device = CreateMixerAudioBackend();
    EXPECT_NE(device, nullptr) << "the device opens again after closing";
}

TEST_F(Mixer, DecodedLengthMatchesTheLengthReadFromTheHeaders) {
    int rate = 0, channels = 0;
    Uint16 format = 0;
    ASSERT_TRUE(Mix_QuerySpec(&rate, &format, &channels));
    // Mix_LoadWAV converts to the device's format, so the decoded size is measured in device
    // frames and not in the file's. With two channels of 32-bit samples, for example, a frame is 2
    // * 32 / 8 = 8 bytes.
    const double frameBytes = channels * SDL_AUDIO_BITSIZE(format) / 8.0;
    audiotest::WriteWav(dir.path() / "short.wav", {22050, 2, 16, 9000});
    for (fs::path file : {dir.path() / "short.wav", fs::path(YAPBOZ_SOURCE_DIR) / "tests/engine/audio/data/tone.ogg"}) {
        std::ifstream in(file, std::ios::binary);
        auto info = ReadClipInfo({std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()});
        ASSERT_TRUE(info) << file;
        Mix_Chunk* chunk = Mix_LoadWAV(file.string().c_str());
        ASSERT_NE(chunk, nullptr) << Mix_GetError();
        // Bytes over frame size over rate gives seconds; 9000 frames at 22050 Hz should come to
        // about 0.408. The millisecond of tolerance leaves room for resampling.
        EXPECT_NEAR(chunk->alen / frameBytes / rate, info->length, 0.001) << file;
        Mix_FreeChunk(chunk);
    }
}

}  // namespace

// The loudest moment of the game, played into a file through SDL's disk driver: applause, praise,
// the figure's call and eight balloon pops starting together, each at full volume.
TEST(MixerOutput, TheLoudestMomentOfTheRewardNeverReachesFullScale) {
    const fs::path res = YAPBOZ_BUILT_RESOURCES;
    const std::vector<std::string> files = {
        "Sounds/applause.ogg", "Sesler/Turkish/Tebrikler/mukemmel.ogg", "Sounds/Calls/aslan.ogg",
        "Sounds/pop.ogg", "Sounds/pop_extra1.ogg", "Sounds/pop_extra2.ogg", "Sounds/pop_extra3.ogg",
        "Sounds/pop.ogg", "Sounds/pop_extra1.ogg", "Sounds/pop_extra2.ogg", "Sounds/pop_extra3.ogg"};
    for (const auto& f : files)
        if (!fs::exists(res / f)) GTEST_SKIP() << "built sounds are missing: " << f;

    audiotest::TempDir dir{"yapboz-mix"};
    const fs::path out = dir.path() / "mix.raw";
    const char* before = std::getenv("SDL_AUDIODRIVER");
    // Copied at once, because the setenv calls below may invalidate the pointer that getenv
    // returned.
    const std::string oldDriver = before ? before : "";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", out.c_str(), 1);
    Log::MuteStderr(true);
    auto device = CreateMixerAudioBackend();
    // The driver is chosen while the device opens, so the variable can be put back right away,
    // before any early return. An empty old value is treated as not set.
    if (oldDriver.empty()) unsetenv("SDL_AUDIODRIVER"); else setenv("SDL_AUDIODRIVER", oldDriver.c_str(), 1);
    Log::MuteStderr(false);
    if (!device) GTEST_SKIP() << "the disk audio driver could not be opened";
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    ASSERT_NE(Mix_QuerySpec(&frequency, &format, &channels), 0);
    // Floating point keeps samples above 1.0 as they are, so the peak below shows an overshoot
    // that integer output would have cut off. The file is also read back as floats further down.
    ASSERT_EQ(format, AUDIO_F32SYS) << "the device mixes in floating point";

    for (const auto& f : files) {
        AudioClip clip;
        clip.name = f;
        clip.file = (res / f).string();
        ASSERT_GT(device->Play(clip, false, 1, 0), 0) << f;
    }
    // The sounds are mixed on the audio thread in real time, so the test has to wait for them to
    // be written.
    std::this_thread::sleep_for(std::chrono::milliseconds(1200));  // the overlap is in the first second
    // Closed before the file is read, so that nothing is still being written to it.
    device.reset();

    std::ifstream in(out, std::ios::binary);
    // The extra parentheses keep the compiler from reading this line as a function declaration.
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
    // Asks for at least half a second of output: at 44100 Hz stereo that is 44100 * 2 * 4 / 2 =
    // 176400 bytes.
    ASSERT_GE(bytes.size(), static_cast<std::size_t>(frequency) * channels * sizeof(float) / 2);
    std::vector<float> samples(bytes.size() / sizeof(float));
    std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(float));
    float peak = 0;
    for (float s : samples) peak = std::max(peak, std::fabs(s));
    // Without a lower bound, a silent file would pass the check for full scale.
    EXPECT_GT(peak, 0.5f) << "the sounds were heard";
    EXPECT_LT(peak, 0.9f) << "nothing at or near full scale";
}

namespace {
// What the device decoded is let go only when no clip of that file is held and it is not sounding;
// a file gone from the disk shows whether the next play had to read it again.
TEST_F(Mixer, UnusedDecodedSoundsAreFreedButHeldAndSoundingOnesKept) {
    int voice = device->Play(clip, false, 1, 0);
    ASSERT_TRUE(device->IsPlaying(voice));
    std::filesystem::remove(clip.file);
    // The empty list says that no clip is held, so only the fact that it is sounding can keep this
    // one.
    device->ReleaseUnused({});
    EXPECT_TRUE(device->IsPlaying(voice)) << "a sounding one is kept";
    device->Stop(voice);
    EXPECT_GT(device->Play(clip, false, 1, 0), 0) << "still decoded: the file was never needed again";
    // Silences every channel, so that the list passed next is the only thing that can keep the
    // decoded sound.
    Mix_HaltChannel(-1);
    device->ReleaseUnused({clip.file});
    EXPECT_GT(device->Play(clip, false, 1, 0), 0) << "a held clip is kept";
    Mix_HaltChannel(-1);
    // Nothing is held and nothing sounds, so the decoded copy goes and the next Play has to look
    // for the deleted file.
    device->ReleaseUnused({});
    EXPECT_EQ(device->Play(clip, false, 1, 0), -1) << "freed, and the file is gone";
}
}  // namespace
