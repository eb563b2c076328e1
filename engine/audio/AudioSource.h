#pragma once
// An audio player on a scene object. Whether it is playing and where it is follow game time and
// the clip's real length, identically with or without a sound device; the device back end only
// makes the sound.
#include <memory>

#include "engine/core/Component.h"
#include "engine/io/Resources.h"

namespace engine {

class AudioSource;

// The sound device side. Headless there is none and everything stays silent.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual int Play(const AudioClip& clip, bool loop, float volume, double offsetSeconds) = 0;  // channel, -1 if none
    virtual void Stop(int channel) = 0;
    virtual void SetVolume(int channel, float volume) = 0;
    virtual void SetMasterVolume(float volume) = 0;
};

class AudioSource : public Component {
public:
    std::shared_ptr<AudioClip> clip;
    bool loop = false;
    bool playOnAwake = false;
    float volume = 1.0f;

    void Play();
    void Stop();
    bool isPlaying() const;
    // Seconds into the clip.
    double time() const;
    // Plays a clip once on top of whatever this player plays.
    void PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale = 1.0f);

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

    static void SetBackend(AudioBackend* backend);
    static AudioBackend* backend();

private:
    bool playing_ = false;
    double startedAt_ = 0;
    int channel_ = -1;
};

// The master volume: 0..1, applied to everything that sounds.
class AudioListener {
public:
    static float volume();
    static void volume(float v);
};

}  // namespace engine
