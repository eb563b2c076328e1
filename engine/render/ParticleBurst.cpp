/*
 * Throws out particles with random angle, speed, life and spin, moves them each frame and ends the
 * burst when the last one dies. Play fills particles_ and sets played_; Update ages and removes
 * particles, then acts on whenDone once the list is empty. SizeOf and ColorOf work out the look
 * from a particle's age without changing it.
 */
#include "engine/render/ParticleBurst.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/platform/QualitySettings.h"

namespace engine {

void ParticleBurst::Start() {
    // A Play call whose particles still fly keeps this from throwing a second burst.
    if (playOnAwake && !played_) Play();
}

void ParticleBurst::Play() {
    played_ = true;
    Vec2 origin = transform().position().xy();
    // The quality level decides how many of them fly; a burst is never left with none.
    const int thrown = count > 0 ? std::max(1, static_cast<int>(std::lround(count * QualitySettings::particleShare()))) : 0;
    for (int i = 0; i < thrown; ++i) {
        Particle p;
        // Direction 90 with spread 360 gives angles from -90 to 270 degrees, a full circle.
        float angle = (direction + Random::Range(-spread * 0.5f, spread * 0.5f)) * 3.14159265f / 180.0f;
        float speed = Random::Range(speedMin, speedMax);
        p.position = origin;
        p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
        p.life = Random::Range(lifeMin, lifeMax);
        p.spin = Random::Range(-spinMax, spinMax);
        p.rotation = Random::Range(0.0f, 360.0f);
        p.size = sizeStart;
        if (!colors.empty()) p.color = colors[static_cast<std::size_t>(Random::Range(0, static_cast<int>(colors.size())))];
        particles_.push_back(p);
    }
}

float ParticleBurst::SizeOf(const Particle& p) const { return Lerp(sizeStart, sizeEnd, Progress(p)); }

Color ParticleBurst::ColorOf(const Particle& p) const {
    Color c = p.color;
    // At progress 0.75 the alpha is halved: 1 - 0.25 * 2 = 0.5.
    float t = Progress(p);
    // Full strength for the first half of its life, then fading out.
    c.a *= t < 0.5f ? 1.0f : 1.0f - (t - 0.5f) * 2.0f;
    return c;
}

void ParticleBurst::Update() {
    float dt = Time::deltaTime();
    for (Particle& p : particles_) {
        p.velocity = p.velocity + gravity * dt;
        p.position = p.position + p.velocity * dt;
        p.rotation += p.spin * dt;
        p.age += dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
    // Without the played_ test, a burst still waiting for Play would have an empty list and end
    // itself at once.
    if (!played_ || !particles_.empty()) return;
    played_ = false;
    switch (whenDone) {
    case BurstEnd::DestroyObject: Destroy(&gameObject()); break;
    case BurstEnd::DestroyComponent: Destroy(this); break;
    case BurstEnd::Keep: break;
    }
}

std::shared_ptr<Sprite> ParticleBurst::Dot() {
    static std::shared_ptr<Sprite> dot = [] {
        const int n = 32;
        auto img = std::make_shared<Image>(Image::blank(n, n));
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                // Pixel centres mapped to -1..1, so the dot is symmetric: x 0 gives -0.96875 and x
                // 31 gives 0.96875.
                float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
                float d = std::sqrt(dx * dx + dy * dy);
                float a = std::clamp((1.0f - d) * 3.0f, 0.0f, 1.0f);  // solid centre, soft rim
                std::uint8_t* px = img->at(x, y);
                px[0] = px[1] = px[2] = 255;
                px[3] = static_cast<std::uint8_t>(a * 255.0f + 0.5f);
            }
        return Sprite::Make(img, static_cast<float>(n), "engine/particle-dot");
    }();
    return dot;
}

}  // namespace engine
