// Audio players as the game sees them: clip lengths read from the files, playing state that follows
// game time with or without a device, what reaches the device (a recording fake here) and the
// master volume.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/io/Resources.h"
#include "tests/engine/audio/WavWriter.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// ---------------------------------------------------------------- clip lengths

struct WavCase {
    // Serves both as the test's suffix and as part of its directory name, which keeps the cases
    // apart on disk.
    const char* name;
    audiotest::Tone tone;
    double seconds;
};

class WavLength : public ::testing::TestWithParam<WavCase> {};

TEST_P(WavLength, LengthIsFramesOverRate) {
    const WavCase& c = GetParam();
    audiotest::TempDir dir(std::string("yapboz-wav-") + c.name);
    fs::create_directories(dir.path() / "Sesler");
    audiotest::WriteWav(dir.path() / "Sesler" / "x.wav", c.tone);
    // The resource root is shared by the whole process. It is put back right after the load and
    // before the assertions, because a failing ASSERT leaves the test at once.
    fs::path oldRoot = Resources::root();
    Resources::SetRoot(dir.path());
    auto clip = Resources::LoadAudioClip("Sesler/x");
    Resources::SetRoot(oldRoot);
    ASSERT_NE(clip, nullptr);
    EXPECT_DOUBLE_EQ(clip->length, c.seconds);
    EXPECT_EQ(clip->frequency, c.tone.rate);
    EXPECT_EQ(clip->channels, c.tone.channels);
    EXPECT_EQ(clip->name, "x");
}

// Length counts frames, not single samples: 66150 stereo frames at 44100 Hz last 1.5 s, where
// counting both channels would give 3 s. In the same way 24000 / 48000 is 0.5 and 11025 / 44100 is
// 0.25.
INSTANTIATE_TEST_SUITE_P(
    Files, WavLength,
    ::testing::Values(WavCase{"Mono16", {22050, 1, 16, 16538}, 16538.0 / 22050},
                      WavCase{"Stereo16", {44100, 2, 16, 66150}, 1.5},
                      WavCase{"Stereo8At48k", {48000, 2, 8, 24000}, 0.5},
                      WavCase{"ListChunkBeforeFormat", {44100, 1, 16, 11025, 0.5, 440, true}, 0.25}),
    [](const auto& info) { return std::string(info.param.name); });

std::vector<std::uint8_t> FileBytes(const fs::path& file) {
    // Binary mode and stream buffer iterators deliver the bytes unchanged; formatted reading would
    // skip those that look like white space.
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(OggLength, LengthIsTheLastGranuleOverRate) {
    // 0.6 s of 22.05 kHz mono, made with sox and kept beside this test.
    auto info = ReadClipInfo(FileBytes(fs::path(YAPBOZ_SOURCE_DIR) / "tests/engine/audio/data/tone.ogg"));
    ASSERT_TRUE(info);
    EXPECT_DOUBLE_EQ(info->length, 13230.0 / 22050);
    EXPECT_EQ(info->frequency, 22050);
    EXPECT_EQ(info->channels, 1);
}

TEST(OggLength, FreshlyEncodedStereoFileReadsItsLength) {
    // The file is made by an external tool, so a machine without it skips the test instead of
    // failing.
    if (std::system("command -v sox >/dev/null 2>&1") != 0) GTEST_SKIP() << "sox is not installed";
    audiotest::TempDir dir("yapboz-ogg");
    fs::path file = dir.path() / "tone.ogg";
    std::string cmd = "sox -n -r 44100 -c 2 '" + file.string() + "' synth 1.25 sine 300 vol 0.3 2>/dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    auto info = ReadClipInfo(FileBytes(file));
    ASSERT_TRUE(info);
    // 1.25 s at 44100 Hz is 55125 frames, a whole number, so the length can be compared without a
    // tolerance.
    EXPECT_DOUBLE_EQ(info->length, 1.25);
    EXPECT_EQ(info->frequency, 44100);
    EXPECT_EQ(info->channels, 2);
}

// ---------------------------------------------------------------- players

// Records what a device would be told; voice n is sounds[n - 1].
class FakeDevice : public AudioBackend {
public:
    struct Sound {
        std::string clip;
        bool loop;
        float volume;
        bool stopped = false;
        double offset = 0;
    };
    // Entries are marked as stopped but not removed, so voice numbers stay valid and a test can
    // still inspect sounds that are over.
    std::vector<Sound> sounds;
    // Starts outside the 0 to 1 range of master volumes, so a value never sent cannot pass for a
    // real one.
    float master = -1;
    int unknownVoices = 0;  // told to stop or change a voice it never handed out

    int Play(const AudioClip& clip, bool loop, float volume, double offset) override {
        sounds.push_back({clip.name, loop, volume, false, offset});
        // The size after the push is the voice number: the first sound gets 1, which Find maps
        // back to index 0.
        return static_cast<int>(sounds.size());
    }
    void Stop(int voice) override {
        if (Sound* s = Find(voice)) s->stopped = true;
    }
    void SetVolume(int voice, float volume) override {
        if (Sound* s = Find(voice)) s->volume = volume;
    }
    void SetMasterVolume(float volume) override { master = volume; }
    void Hold(bool h) override { held = h; }
    bool held = false;

    // Counts sounds nobody has stopped. The fake has no clock, so a sound whose clip would have
    // run out still counts until Stop is called for it.
    int sounding() const {
        int n = 0;
        for (const auto& s : sounds) n += !s.stopped;
        return n;
    }

private:
    Sound* Find(int voice) {
        if (voice >= 1 && voice <= static_cast<int>(sounds.size())) return &sounds[static_cast<std::size_t>(voice - 1)];
        ++unknownVoices;
        return nullptr;
    }
};

// Makes a clip by hand without a file; the players' time is tested against the length given here.
std::shared_ptr<AudioClip> Clip(const char* name, double seconds) {
    auto c = std::make_shared<AudioClip>();
    c->name = name;
    c->length = seconds;
    c->frequency = 44100;
    c->channels = 1;
    return c;
}

class Players : public ::testing::Test {
protected:
    void SetUp() override {
        Log::Clear();
        Log::MuteStderr(true);
        // Master volume and backend are static and carry over between tests, so both are set here
        // and put back in TearDown.
        AudioListener::volume(1);
        AudioSource::SetBackend(&device);
    }
    void TearDown() override {
        AudioSource::SetBackend(nullptr);
        AudioListener::volume(1);
        Log::MuteStderr(false);
    }
    AudioSource* Player(const char* clip, double seconds, bool loop = false) {
        auto* s = Object::Create(clip)->AddComponent<AudioSource>();
        s->clip = Clip(clip, seconds);
        s->loop = loop;
        return s;
    }

    // Declared before the engine and therefore destroyed after it. TearDown has already detached
    // the device by then.
    FakeDevice device;
    Engine engine;
};

class WithAndWithoutDevice : public Players, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        Players::SetUp();
        // Runs after the shared setup, so the two variants differ only in whether a device is
        // installed.
        if (!GetParam()) AudioSource::SetBackend(nullptr);
    }
};

TEST_P(WithAndWithoutDevice, PlayingStateFollowsGameTimeAndClipLength) {
    AudioSource* once = Player("once", 0.5);
    AudioSource* looped = Player("looped", 0.5, true);
    once->Play();
    looped->Play();
    EXPECT_TRUE(once->isPlaying());
    engine.RunSeconds(0.25);
    EXPECT_TRUE(once->isPlaying());
    EXPECT_NEAR(once->time(), 0.25, 1.0 / 60);
    // Brings the total to 0.55 s, past the end of the 0.5 s clip: the single player stops by
    // itself and its time returns to 0.
    engine.RunSeconds(0.3);
    EXPECT_FALSE(once->isPlaying());
    EXPECT_EQ(once->time(), 0);
    engine.RunSeconds(0.65);  // 1.2 s in all
    EXPECT_TRUE(looped->isPlaying());
    // 1.2 s is two full passes of 0.5 s plus 0.2 s. The tolerance allows for one frame at 60 per
    // second.
    EXPECT_NEAR(looped->time(), 0.2, 1.0 / 60);
    looped->Stop();
    EXPECT_FALSE(looped->isPlaying());
    // Each player reached the device once, so the looped one was not started anew on every pass.
    // Without a device the fake hears nothing.
    EXPECT_EQ(device.sounds.size(), GetParam() ? 2u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Audio, WithAndWithoutDevice, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Device" : "Headless"; });

TEST_F(Players, LoopingSoundStopsOnStopDisableDeactivationAndDestruction) {
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas below capture nothing.
        void (*act)(AudioSource*);
    };
    const Case cases[] = {
        {"Stop", [](AudioSource* s) { s->Stop(); }},
        {"disable", [](AudioSource* s) { s->enabled(false); }},
        {"deactivate", [](AudioSource* s) { s->gameObject().SetActive(false); }},
        {"destroy", [](AudioSource* s) { Destroy(&s->gameObject()); }},
    };
    for (const Case& c : cases) {
        AudioSource* s = Player(c.what, 0.5, true);
        s->Play();
        engine.RunFrames(2);
        // Makes sure the sound is still running before the action; otherwise one that had stopped
        // earlier would pass the check below.
        ASSERT_FALSE(device.sounds.back().stopped) << c.what;
        c.act(s);
        // Every case gets one frame for its action to take effect before the device is checked.
        engine.RunFrames(1);
        EXPECT_TRUE(device.sounds.back().stopped) << c.what;
        EXPECT_TRUE(device.sounds.back().loop) << c.what;
    }
}

TEST_F(Players, PlayOnAwakePlaysEachTimeThePlayerIsActivated) {
    // Clip and flag are set between BeginBuild and EndBuild, and the player is already playing
    // right after EndBuild, with no Play call and no frame run.
    engine.BeginBuild();
    Object* o = Object::Create("music");
    auto* s = o->AddComponent<AudioSource>();
    s->clip = Clip("music", 30);
    s->loop = true;
    s->playOnAwake = true;
    engine.EndBuild();
    EXPECT_TRUE(s->isPlaying());
    ASSERT_EQ(device.sounds.size(), 1u);
    o->SetActive(false);
    EXPECT_FALSE(s->isPlaying());
    // Activating again starts a new voice instead of reviving the old one, which is why the device
    // ends up with two sounds, the first of them stopped.
    o->SetActive(true);
    EXPECT_TRUE(s->isPlaying());
    ASSERT_EQ(device.sounds.size(), 2u);
    EXPECT_TRUE(device.sounds[0].stopped);
    EXPECT_FALSE(device.sounds[1].stopped);
}

TEST_F(Players, DisabledPlayerStaysSilentAndSaysSo) {
    AudioSource* s = Player("pop", 0.5);
    s->gameObject().SetActive(false);
    s->Play();
    s->PlayOneShot(Clip("extra", 0.3));
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(device.sounds.empty());
    EXPECT_TRUE(Log::Contains("cannot play"));
}

TEST_F(Players, OneShotsOverlapTheClipAndStopWithTheirPlayer) {
    AudioSource* s = Player("pop", 0.5);
    s->volume = 0.8f;
    s->Play();
    s->PlayOneShot(Clip("a", 0.3), 0.5f);
    s->PlayOneShot(Clip("b", 0.3));
    ASSERT_EQ(device.sounding(), 3);
    // A one-shot's volume is its own scale times the player's: 0.8 x 0.5 = 0.4, and 0.8 when no
    // scale is given.
    EXPECT_FLOAT_EQ(device.sounds[1].volume, 0.4f);
    EXPECT_FLOAT_EQ(device.sounds[2].volume, 0.8f);
    s->Play();  // a restart replaces the clip, not the one-shots
    // The device has now been given four sounds, of which the first clip voice is stopped.
    EXPECT_EQ(device.sounding(), 3);
    s->Stop();
    EXPECT_EQ(device.sounding(), 0);
}

TEST_F(Players, VolumeChangeReachesThePlayingSoundsWithinTheFrame) {
    AudioSource* s = Player("music", 10, true);
    s->Play();
    s->PlayOneShot(Clip("a", 5), 0.5f);
    engine.RunFrames(1);
    s->volume = 0.3f;
    engine.RunFrames(1);
    EXPECT_FLOAT_EQ(device.sounds[0].volume, 0.3f);
    // The one-shot keeps its scale of 0.5 when the player's volume changes, so it lands on 0.3 x
    // 0.5 = 0.15.
    EXPECT_FLOAT_EQ(device.sounds[1].volume, 0.15f);
}

TEST_F(Players, MasterVolumeIsClampedAndReachesTheDevice) {
    // Pairs of the value set and the value expected. NaN has its own case because comparisons with
    // it are false, so a clamp built on them alone could let it through.
    const float cases[][2] = {{0.35f, 0.35f}, {0, 0}, {1, 1}, {-1, 0}, {7, 1},
                              {std::numeric_limits<float>::quiet_NaN(), 0}};
    for (const auto& c : cases) {
        AudioListener::volume(c[0]);
        EXPECT_EQ(AudioListener::volume(), c[1]) << c[0];
        EXPECT_EQ(device.master, c[1]) << c[0];
    }
    AudioListener::volume(0.5f);
    FakeDevice later;
    AudioSource::SetBackend(&later);
    EXPECT_EQ(later.master, 0.5f) << "a device installed later starts at the master volume";
}

TEST_F(Players, SoundsOfAnEarlierDeviceAreNotStoppedOnTheNextOne) {
    AudioSource* s = Player("music", 10, true);
    s->Play();
    FakeDevice next;
    AudioSource::SetBackend(&next);
    s->Stop();  // voice 1 of the old device means nothing to the new one
    // The new device has handed out no voice yet, so a Stop passed on to it would have been
    // counted here.
    EXPECT_EQ(next.unknownVoices, 0);
    s->Play();
    ASSERT_EQ(next.sounds.size(), 1u);
    EXPECT_EQ(next.unknownVoices, 0);
    // Points the players back at the fixture's device before the local one goes out of scope.
    AudioSource::SetBackend(&device);
}

// The window opens the sound device after its first frame: what was asked to play before then
// sounds from where it would be by now, and what has ended or was stopped stays silent.
TEST_F(Players, SoundsAskedForBeforeTheDeviceOpensStartWhenItDoes) {
    AudioSource::SetBackend(nullptr);
    AudioSource* music = Player("music", 10, true);
    AudioSource* voice = Player("voice", 2);
    AudioSource* click = Player("click", 0.05);
    AudioSource* stopped = Player("stopped", 5);
    music->Play();
    voice->Play();
    click->Play();
    stopped->Play();
    // Long enough for the 0.05 s click to end unheard, while music and voice are still under way.
    engine.RunFrames(6);  // 0.1 s
    stopped->Stop();

    AudioSource::SetBackend(&device);
    // The waiting sounds are looked for after one more frame, which brings the game time since
    // Play to seven frames.
    engine.RunFrames(1);
    ASSERT_EQ(device.sounds.size(), 2u);
    EXPECT_EQ(device.sounds[0].clip, "music");
    EXPECT_TRUE(device.sounds[0].loop);
    EXPECT_EQ(device.sounds[0].offset, 0);  // loops start at their top
    EXPECT_EQ(device.sounds[1].clip, "voice");
    EXPECT_NEAR(device.sounds[1].offset, 7.0 / 60, 1e-4);  // seven frames of game time have passed
    // Further frames would show a sound being handed to the device again.
    engine.RunFrames(3);
    EXPECT_EQ(device.sounds.size(), 2u) << "each starts once";
    music->Stop();
    EXPECT_TRUE(device.sounds[0].stopped);
}

}  // namespace

// A paused game (an advertisement over it) holds its sounds where they are: the device is told,
// a device opened meanwhile starts held, and the players' time stands with the game's.
TEST_F(Players, APauseHoldsTheSoundsAndTheirTime) {
    AudioSource* s = Player("music", 10, true);
    s->Play();
    engine.RunFrames(30);
    const double at = s->time();
    engine.Pause(true);
    EXPECT_TRUE(device.held);
    // Were time still running, these frames would add a full second.
    engine.RunFrames(60);
    EXPECT_DOUBLE_EQ(s->time(), at);
    FakeDevice next;
    AudioSource::SetBackend(&next);
    EXPECT_TRUE(next.held) << "a device opened during the pause starts held";
    // Switches back while still paused, so that the fixture's device is the one that is told to go
    // on.
    AudioSource::SetBackend(&device);
    engine.Pause(false);
    EXPECT_FALSE(device.held);
    engine.RunFrames(30);
    // Only the 30 frames after the pause count, 0.5 s at 60 per second; the time spent paused is
    // not made up.
    EXPECT_NEAR(s->time(), at + 0.5, 1e-6);
}
