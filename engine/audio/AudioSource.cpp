/*
 * Playback state comes from game time and the clip's length, so isPlaying and time answer the same
 * with no device installed. Play records a start time and, if there is a back end, asks it for a
 * voice; Update later starts a clip that had to wait for a device and forwards volume changes.
 * Back end, master volume and pause are shared by every player, and setters store them first so
 * that a later device receives them.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"

namespace engine {
namespace {
AudioBackend* g_backend = nullptr;
int g_device = 0;  // counts installs, so voice numbers of an earlier device are never reused
float g_master = 1.0f;
bool g_paused = false;
}  // namespace

void AudioSource::SetBackend(AudioBackend* backend) {
    g_backend = backend;
    ++g_device;
    if (g_backend) g_backend->SetMasterVolume(g_master);
    if (g_backend && g_paused) g_backend->Hold(true);
}
AudioBackend* AudioSource::backend() { return g_backend; }

void AudioSource::PauseAll(bool paused) {
    g_paused = paused;
    if (g_backend) g_backend->Hold(paused);
}

float AudioListener::volume() { return g_master; }
void AudioListener::volume(float v) {
    g_master = v >= 0.0f ? std::min(v, 1.0f) : 0.0f;  // NaN reads as silence
    if (g_backend) g_backend->SetMasterVolume(g_master);
}

bool AudioSource::Usable(const char* what) const {
    if (isActiveAndEnabled()) return true;
    Log::Warning(std::string("AudioSource.") + what + ": a disabled audio player on '" + gameObject().name() +
                 "' cannot play");
    return false;
}

// Voice numbers mean something only to the device that issued them, so this runs before any stored
// number is used or a new one is stored.
void AudioSource::ForgetVoicesOfAnEarlierDevice() {
    if (device_ == g_device) return;
    voice_ = -1;
    oneShots_.clear();
    device_ = g_device;
}

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::Play() {
    if (!Usable("Play")) return;
    ForgetVoicesOfAnEarlierDevice();
    if (g_backend && voice_ >= 0) g_backend->Stop(voice_);
    voice_ = -1;
    playing_ = false;
    if (!clip) return;  // a player without a clip is silent
    playing_ = true;
    startedAt_ = Time::time();
    sentVolume_ = volume;
    waiting_ = !g_backend;
    if (g_backend) voice_ = g_backend->Play(*clip, loop, volume, 0);
}

void AudioSource::Stop() {
    playing_ = false;
    waiting_ = false;
    ForgetVoicesOfAnEarlierDevice();
    if (g_backend) {
        if (voice_ >= 0) g_backend->Stop(voice_);
        for (const auto& s : oneShots_) g_backend->Stop(s.voice);
    }
    voice_ = -1;
    oneShots_.clear();
}

// One-shots don't count here. A loop stays true until Stop, or until its clip is cleared.
bool AudioSource::isPlaying() const {
    if (!playing_ || !clip) return false;
    return loop || Time::time() - startedAt_ < clip->length;
}

double AudioSource::time() const {
    if (!isPlaying()) return 0;
    double t = Time::time() - startedAt_;
    // A 2.5 s loop started 6 s ago is at 1.0 s. The length check avoids fmod by zero, which gives
    // NaN.
    return loop && clip->length > 0 ? std::fmod(t, clip->length) : t;
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale) {
    if (!oneShot || !Usable("PlayOneShot")) return;
    ForgetVoicesOfAnEarlierDevice();
    // Dropping ended entries on each call keeps the list from growing with every effect played.
    std::erase_if(oneShots_, [](const OneShot& s) { return s.endsAt < Time::time(); });
    // Unlike Play, a one-shot asked for without a device is dropped and does not wait for one.
    if (!g_backend) return;
    int voice = g_backend->Play(*oneShot, false, volume * volumeScale, 0);
    if (voice >= 0) oneShots_.push_back({voice, Time::time() + oneShot->length, volumeScale});
}

void AudioSource::Update() {
    if (waiting_ && g_backend) {
        // The device opened after this player was told to play: it sounds from where it would be
        // by now (a loop from its top, as every loop starts).
        waiting_ = false;
        ForgetVoicesOfAnEarlierDevice();
        // A clip that ran out while waiting stays silent.
        if (isPlaying()) {
            sentVolume_ = volume;
            voice_ = g_backend->Play(*clip, loop, volume, loop ? 0 : Time::time() - startedAt_);
        }
    }
    if (volume == sentVolume_) return;
    sentVolume_ = volume;
    ForgetVoicesOfAnEarlierDevice();
    if (!g_backend) return;
    if (voice_ >= 0) g_backend->SetVolume(voice_, volume);
    // Each one-shot keeps its own scale: volume 0.5 with scale 0.8 sends 0.4.
    for (const auto& s : oneShots_) g_backend->SetVolume(s.voice, volume * s.volumeScale);
}

void AudioSource::OnDisable() { Stop(); }
void AudioSource::OnDestroy() { Stop(); }

}  // namespace engine
