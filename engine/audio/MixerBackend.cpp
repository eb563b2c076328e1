#include "engine/audio/MixerBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/audio/Limiter.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
constexpr int kFrequency = 44100;
constexpr int kBufferFrames = 1024;  // about 23 ms: a pop follows the tap without a lag
constexpr int kFirstChannels = 32;
// Past this many sounds at once, the oldest effect gives way.
constexpr int kMaxChannels = 128;
// The mix runs in floating point, where sums past full scale survive, and the limiter brings
// them back under -1 dBFS before the device converts to its own format.
constexpr float kCeiling = 0.89f;
constexpr float kReleaseSeconds = 0.25f;

bool g_deviceOpen = false;

// The SDL_mixer calls the back end makes. On the desktop the library, and the decoders and
// synthesisers it pulls in (dozens of libraries), is opened with the sound device, after the first
// frames: loading it before main delayed the first frame. Elsewhere it is linked in.
struct MixerCalls {
    decltype(&::Mix_Init) Init = nullptr;
    decltype(&::Mix_Quit) Quit = nullptr;
    decltype(&::Mix_OpenAudio) OpenAudio = nullptr;
    decltype(&::Mix_CloseAudio) CloseAudio = nullptr;
    decltype(&::Mix_QuerySpec) QuerySpec = nullptr;
    decltype(&::Mix_AllocateChannels) AllocateChannels = nullptr;
    decltype(&::Mix_SetPostMix) SetPostMix = nullptr;
    decltype(&::Mix_HaltChannel) HaltChannel = nullptr;
    decltype(&::Mix_FreeChunk) FreeChunk = nullptr;
    decltype(&::Mix_QuickLoad_RAW) QuickLoad_RAW = nullptr;
    decltype(&::Mix_LoadWAV_RW) LoadWAV_RW = nullptr;
    decltype(&::Mix_Volume) Volume = nullptr;
    decltype(&::Mix_PlayChannelTimed) PlayChannelTimed = nullptr;
    decltype(&::Mix_Playing) Playing = nullptr;
    decltype(&::Mix_GetChunk) GetChunk = nullptr;
    decltype(&::Mix_Pause) Pause = nullptr;
    decltype(&::Mix_Resume) Resume = nullptr;
};

MixerCalls g_mixer;

const MixerCalls& Mixer() { return g_mixer; }

// Fills the calls once; false, with the reason, when the library cannot be had.
bool LoadMixer(std::string& error) {
    if (g_mixer.GetChunk) return true;
    MixerCalls calls;
    bool all = true;
#ifdef YAPBOZ_MIXER_ON_DEMAND
    // Kept for the run: its decoders may have started threads of their own.
    static void* library = nullptr;
    if (!library) library = SDL_LoadObject("libSDL2_mixer-2.0.so.0");
    if (!library) {
        error = std::string("cannot load the sound library: ") + SDL_GetError();
        return false;
    }
    auto find = [&](auto& call, const char* name) {
        call = reinterpret_cast<std::remove_reference_t<decltype(call)>>(SDL_LoadFunction(library, name));
        if (!call && all) error = std::string("the sound library lacks ") + name;
        all = all && call;
    };
#define YAPBOZ_FIND(f) find(calls.f, "Mix_" #f)
#else
    static_cast<void>(error);  // linked in: nothing can be missing
#define YAPBOZ_FIND(f) calls.f = &::Mix_##f
#endif
    YAPBOZ_FIND(Init);
    YAPBOZ_FIND(Quit);
    YAPBOZ_FIND(OpenAudio);
    YAPBOZ_FIND(CloseAudio);
    YAPBOZ_FIND(QuerySpec);
    YAPBOZ_FIND(AllocateChannels);
    YAPBOZ_FIND(SetPostMix);
    YAPBOZ_FIND(HaltChannel);
    YAPBOZ_FIND(FreeChunk);
    YAPBOZ_FIND(QuickLoad_RAW);
    YAPBOZ_FIND(LoadWAV_RW);
    YAPBOZ_FIND(Volume);
    YAPBOZ_FIND(PlayChannelTimed);
    YAPBOZ_FIND(Playing);
    YAPBOZ_FIND(GetChunk);
    YAPBOZ_FIND(Pause);
    YAPBOZ_FIND(Resume);
#undef YAPBOZ_FIND
    if (!all) return false;
    g_mixer = calls;
    return true;
}

class MixerBackend final : public AudioBackend {
public:
    MixerBackend() {
        Uint16 format = MIX_DEFAULT_FORMAT;
        Mixer().QuerySpec(&frequency_, &format, &channelsOut_);
        frameBytes_ = channelsOut_ * static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8);
        voices_.resize(static_cast<std::size_t>(Mixer().AllocateChannels(kFirstChannels)));
        if (format == AUDIO_F32SYS) {
            limiter_ = std::make_unique<Limiter>(kCeiling, kReleaseSeconds, frequency_);
            Mixer().SetPostMix(&MixerBackend::Limit, this);
        }
    }

    ~MixerBackend() override {
        if (AudioSource::backend() == this) AudioSource::SetBackend(nullptr);
        Mixer().SetPostMix(nullptr, nullptr);
        Mixer().HaltChannel(-1);
        for (auto& v : voices_) FreePart(v);
        for (auto& [file, chunk] : chunks_) Mixer().FreeChunk(chunk);
        Mixer().CloseAudio();
        Mixer().Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        g_deviceOpen = false;
    }

    int Play(const AudioClip& clip, bool loop, float volume, double offsetSeconds) override {
        Mix_Chunk* chunk = Load(clip.file);
        if (!chunk) return -1;
        Mix_Chunk* part = nullptr;
        if (offsetSeconds > 0 && !loop) {
            // A later start plays the tail of the decoded sound; loops always start at the top.
            auto skip = static_cast<Uint32>(offsetSeconds * frequency_) * static_cast<Uint32>(frameBytes_);
            if (skip >= chunk->alen) return -1;
            part = Mixer().QuickLoad_RAW(chunk->abuf + skip, chunk->alen - skip);
        }
        int ch = FreeChannel();
        Voice& v = voices_[static_cast<std::size_t>(ch)];
        FreePart(v);
        v = Voice{NextId(), volume, loop, ++serial_, part};
        Mixer().Volume(ch, Scaled(volume));
        if (Mixer().PlayChannelTimed(ch, part ? part : chunk, loop ? -1 : 0, -1) != ch) {
            Log::Warning(std::string("sound could not play: ") + Mix_GetError());
            FreePart(v);
            v = Voice{};
            return -1;
        }
        if (held_) Mixer().Pause(ch);
        return v.id;
    }

    void Stop(int voice) override {
        int ch = ChannelOf(voice);
        if (ch < 0) return;
        Mixer().HaltChannel(ch);
        voices_[static_cast<std::size_t>(ch)].id = 0;
    }

    void SetVolume(int voice, float volume) override {
        int ch = ChannelOf(voice);
        if (ch < 0) return;
        voices_[static_cast<std::size_t>(ch)].volume = volume;
        Mixer().Volume(ch, Scaled(volume));
    }

    void SetMasterVolume(float volume) override {
        master_ = std::clamp(volume, 0.0f, 1.0f);
        // Applied per channel rather than with Mix_MasterVolume, which leaves music out and is
        // missing from older SDL_mixer releases.
        for (std::size_t ch = 0; ch < voices_.size(); ++ch)
            if (voices_[ch].id != 0) Mixer().Volume(static_cast<int>(ch), Scaled(voices_[ch].volume));
    }

    void Hold(bool held) override {
        held_ = held;
        if (held) Mixer().Pause(-1);
        else Mixer().Resume(-1);
    }

    bool IsPlaying(int voice) const override {
        int ch = ChannelOf(voice);
        return ch >= 0 && Mixer().Playing(ch) != 0;
    }

    void ReleaseUnused(const std::set<std::string>& keep) override {
        for (auto it = chunks_.begin(); it != chunks_.end();) {
            if (keep.count(it->first) || Sounding(it->second)) {
                ++it;
                continue;
            }
            Mixer().FreeChunk(it->second);
            it = chunks_.erase(it);
        }
        failed_.clear();
    }

private:
    struct Voice {
        int id = 0;  // 0: nothing of ours on the channel
        float volume = 1;
        bool loop = false;
        std::uint64_t serial = 0;  // start order, to find the oldest
        Mix_Chunk* part = nullptr;  // a tail played from an offset, freed when the channel is reused
    };

    Mix_Chunk* Load(const std::string& file) {
        if (auto it = chunks_.find(file); it != chunks_.end()) return it->second;
        if (failed_.count(file)) return nullptr;
        Mix_Chunk* chunk = Mixer().LoadWAV_RW(SDL_RWFromFile(file.c_str(), "rb"), 1);
        if (!chunk) {
            Log::Warning("sound cannot be loaded: " + file + ": " + Mix_GetError());
            failed_.insert(file);
            return nullptr;
        }
        chunks_[file] = chunk;
        return chunk;
    }

    int FreeChannel() {
        for (std::size_t ch = 0; ch < voices_.size(); ++ch)
            if (!Mixer().Playing(static_cast<int>(ch))) return static_cast<int>(ch);
        int count = static_cast<int>(voices_.size());
        if (count < kMaxChannels) {
            int grown = Mixer().AllocateChannels(std::min(count * 2, kMaxChannels));
            voices_.resize(static_cast<std::size_t>(grown));
            if (grown > count) return count;
        }
        // Every channel busy: the oldest effect stops, music and other loops go on.
        auto age = [this](std::size_t ch) { return std::pair(voices_[ch].loop, voices_[ch].serial); };
        std::size_t oldest = 0;
        for (std::size_t ch = 1; ch < voices_.size(); ++ch)
            if (age(ch) < age(oldest)) oldest = ch;
        Mixer().HaltChannel(static_cast<int>(oldest));
        return static_cast<int>(oldest);
    }

    bool Sounding(const Mix_Chunk* chunk) const {
        for (std::size_t ch = 0; ch < voices_.size(); ++ch)
        {
            if (!Mixer().Playing(static_cast<int>(ch))) continue;
            const Mix_Chunk* playing = Mixer().GetChunk(static_cast<int>(ch));
            // A tail played from an offset reads the whole sound's samples.
            const bool tailOf = playing && playing->abuf >= chunk->abuf && playing->abuf < chunk->abuf + chunk->alen;
            if (playing == chunk || tailOf) return true;
        }
        return false;
    }

    int ChannelOf(int voice) const {
        if (voice <= 0) return -1;
        for (std::size_t ch = 0; ch < voices_.size(); ++ch)
            if (voices_[ch].id == voice) return static_cast<int>(ch);
        return -1;
    }

    int NextId() {
        if (++lastId_ <= 0) lastId_ = 1;
        return lastId_;
    }

    int Scaled(float volume) const {
        return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * master_ * MIX_MAX_VOLUME));
    }

    // Runs on the audio thread, after the channels are mixed and before the device plays them.
    static void Limit(void* self, Uint8* stream, int bytes) {
        auto* backend = static_cast<MixerBackend*>(self);
        const auto frames = static_cast<std::size_t>(bytes) / static_cast<std::size_t>(backend->frameBytes_);
        backend->limiter_->Process(reinterpret_cast<float*>(stream), frames, backend->channelsOut_);
    }

    static void FreePart(Voice& v) {
        if (v.part) Mixer().FreeChunk(v.part);
        v.part = nullptr;
    }

    int frequency_ = kFrequency;
    int channelsOut_ = 2;
    int frameBytes_ = 4;
    float master_ = 1;
    int lastId_ = 0;
    std::uint64_t serial_ = 0;
    std::vector<Voice> voices_;  // by mixer channel
    bool held_ = false;  // every voice, and each one started meanwhile, waits for Hold(false)
    std::map<std::string, Mix_Chunk*> chunks_;  // by file, until no clip of that file is held
    std::set<std::string> failed_;
    std::unique_ptr<Limiter> limiter_;  // touched by the audio thread only
};
}  // namespace

std::unique_ptr<AudioBackend> CreateMixerAudioBackend() {
    if (g_deviceOpen) {
        Log::Warning("the sound device is already open");
        return nullptr;
    }
    if (std::string error; !LoadMixer(error)) {
        Log::Warning("no sound: " + error);
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("no sound: ") + SDL_GetError());
        return nullptr;
    }
    Mixer().Init(MIX_INIT_OGG);
    if (Mixer().OpenAudio(kFrequency, AUDIO_F32SYS, 2, kBufferFrames) != 0) {
        Log::Warning(std::string("no sound: ") + Mix_GetError());
        Mixer().Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    g_deviceOpen = true;
    return std::make_unique<MixerBackend>();
}

}  // namespace engine
