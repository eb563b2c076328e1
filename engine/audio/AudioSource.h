#pragma once
// An audio player on a scene object. Whether it is playing and where it is follow game time and
// the clip's real length, identically with or without a sound device; the device back end only
// makes the sound.
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/io/Resources.h"

namespace engine {

class AudioSource;

// The sound device side. Headless there is none and everything stays silent. Play hands out a
// voice number for that one sound; a number whose sound has ended or was cut names nothing, so
// stopping it later never touches another sound.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual int Play(const AudioClip& clip, bool loop, float volume, double offsetSeconds) = 0;  // voice, -1 if none
    virtual void Stop(int voice) = 0;
    virtual void SetVolume(int voice, float volume) = 0;  // 0..1, before the master volume
    virtual void SetMasterVolume(float volume) = 0;
    // Whether the device still plays that voice.
    virtual bool IsPlaying(int /*voice*/) const { return false; }
    // Holds every voice where it is, and each one started while held, until let go.
    virtual void Hold(bool /*held*/) {}
    // Frees what the device decoded for files outside `keep`, unless they are sounding now.
    virtual void ReleaseUnused(const std::set<std::string>& /*keep*/) {}
};

// Playing needs an enabled player on an active object; disabling, deactivating or destroying it
// stops its sounds. A loop plays until stopped.
class AudioSource : public Component {
public:
    std::shared_ptr<AudioClip> clip;
    bool loop = false;
    bool playOnAwake = false;  // plays each time the player becomes enabled and active
    float volume = 1.0f;       // 0..1; a change reaches the sound within the frame

    void Play();
    // Stops the clip and this player's one-shots.
    void Stop();
    bool isPlaying() const;
    // Seconds into the clip.
    double time() const;
    // Plays a clip once on top of whatever this player plays.
    void PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale = 1.0f);

    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

    // The device; null is silence. Installing one applies the master volume (and a hold) to it.
    static void SetBackend(AudioBackend* backend);
    // Every sound holds while the game is paused; game time, which the players follow, holds too.
    static void PauseAll(bool paused);
    static AudioBackend* backend();

private:
    struct OneShot {
        int voice;
        double endsAt;
        float volumeScale;
    };
    bool Usable(const char* what) const;
    void ForgetVoicesOfAnEarlierDevice();

    bool playing_ = false;
    bool waiting_ = false;  // asked to play while no device was open: it starts when one is
    double startedAt_ = 0;
    int voice_ = -1;
    float sentVolume_ = 1.0f;
    int device_ = 0;  // which installed device the voices belong to
    std::vector<OneShot> oneShots_;
};

// How long the player's clip lasts in seconds; no player or no clip lasts no time.
inline double ClipLength(const AudioSource* a) { return a && a->clip ? a->clip->length : 0.0; }

// The master volume: 0..1, applied to everything that sounds.
class AudioListener {
public:
    static float volume();
    static void volume(float v);
};

}  // namespace engine
