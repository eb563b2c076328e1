#pragma once
// A burst of small sprites thrown out from the object's position: each flies with its own
// velocity under gravity, shrinks and fades, and dies at the end of its life. When every particle
// is gone the burst removes itself (its whole object by default). Simulated in Update, so it runs
// and ends the same headless; drawn after the world's sprites.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace engine {

enum class BurstEnd { DestroyObject, DestroyComponent, Keep };

class ParticleBurst : public Component {
public:
    struct Particle {
        Vec2 position;
        Vec2 velocity;
        float age = 0;
        float life = 1;
        float spin = 0;      // degrees per second
        float rotation = 0;
        float size = 0.2f;
        Color color{1, 1, 1, 1};
    };

    std::shared_ptr<Sprite> sprite;          // null: a soft round dot
    int count = 24;
    float speedMin = 2, speedMax = 5;        // world units per second
    float direction = 90;                    // degrees, 90 is up
    float spread = 360;                      // degrees around the direction
    Vec2 gravity{0, -6};                     // world units per second squared
    float lifeMin = 0.6f, lifeMax = 1.1f;    // seconds
    float sizeStart = 0.25f, sizeEnd = 0.05f;  // world units
    float spinMax = 180;
    std::vector<Color> colors{{1, 0.85f, 0.2f, 1}};  // each particle takes one at random
    bool playOnAwake = true;                 // thrown out in its first frame (fields set by then)
    BurstEnd whenDone = BurstEnd::DestroyObject;
    int sortingOrder = 0;                    // among bursts

    // Throws out `count` particles (more may be added while earlier ones still fly).
    void Play();
    const std::vector<Particle>& particles() const { return particles_; }
    bool isPlaying() const { return !particles_.empty(); }
    // How far through its life a particle is, 0..1, and its look at that moment.
    static float Progress(const Particle& p) { return p.life > 0 ? Clamp01(p.age / p.life) : 1.0f; }
    float SizeOf(const Particle& p) const;
    Color ColorOf(const Particle& p) const;

    void Start() override;
    void Update() override;

    // The default dot sprite, shared.
    static std::shared_ptr<Sprite> Dot();

private:
    std::vector<Particle> particles_;
    bool played_ = false;
};

}  // namespace engine
