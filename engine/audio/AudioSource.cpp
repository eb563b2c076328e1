#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"

namespace engine {
namespace {
AudioBackend* g_backend = nullptr;
float g_master = 1.0f;
}  // namespace

void AudioSource::SetBackend(AudioBackend* backend) {
    g_backend = backend;
    if (g_backend) g_backend->SetMasterVolume(g_master);
}
AudioBackend* AudioSource::backend() { return g_backend; }

float AudioListener::volume() { return g_master; }
void AudioListener::volume(float v) {
    g_master = std::clamp(v, 0.0f, 1.0f);
    if (g_backend) g_backend->SetMasterVolume(g_master);
}

void AudioSource::Awake() {
    if (playOnAwake) Play();
}

void AudioSource::Play() {
    Stop();
    if (!clip) return;  // a player without a clip is silent
    playing_ = true;
    startedAt_ = Time::time();
    if (g_backend) channel_ = g_backend->Play(*clip, loop, volume, 0);
}

void AudioSource::Stop() {
    playing_ = false;
    if (g_backend && channel_ >= 0) g_backend->Stop(channel_);
    channel_ = -1;
}

bool AudioSource::isPlaying() const {
    if (!playing_ || !clip) return false;
    return loop || Time::time() - startedAt_ < clip->length;
}

double AudioSource::time() const {
    if (!isPlaying()) return 0;
    double t = Time::time() - startedAt_;
    return loop && clip->length > 0 ? std::fmod(t, clip->length) : t;
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale) {
    if (oneShot && g_backend) g_backend->Play(*oneShot, false, volume * volumeScale, 0);
}

void AudioSource::OnDisable() { Stop(); }
void AudioSource::OnDestroy() { Stop(); }

}  // namespace engine
