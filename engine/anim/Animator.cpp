/*
 * Animates an object's local scale along the curve of one named state at a time. Play records the
 * resting scale and restarts the clock, Update writes that scale times the curve's value, and
 * Finish puts it back. An empty current_ means idle.
 */
#include "engine/anim/Animator.h"

#include <cmath>
#include <numbers>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"

namespace engine {

void Animator::AddState(const std::string& name, float seconds, Curve curve, bool loop) {
    // A length of zero or less is stored as 0 and never loops, so Update ends it before it can
    // divide by it.
    states_[name] = State{seconds > 0 ? seconds : 0, std::move(curve), loop && seconds > 0};
}

void Animator::AddScalePulse(const std::string& name, float peak, float seconds, bool loop) {
    AddState(name, seconds, [peak](float t) {
        // Half a sine wave: a peak of 1.2 gives 1 at t = 0, 1.2 at 0.5 and 1 again at 1.
        return 1.0f + (peak - 1.0f) * std::sin(std::numbers::pi_v<float> * t);
    }, loop);
}

void Animator::OnEnable() {
    if (!defaultState.empty()) Play(defaultState);
}

Object* Animator::Target() const {
    if (target) return target.get();
    return &gameObject();
}

void Animator::Play(const std::string& name) {
    auto it = states_.find(name);
    if (it == states_.end()) {
        Log::Warning("Animator: no state named \"" + name + "\"");
        return;
    }
    Object* t = Target();
    // A restart mid-pulse keeps the resting scale, so quick repeats never ratchet the size up.
    if (current_.empty() && t) base_ = t->transform().localScale();
    current_ = name;
    elapsed_ = 0;
    ++playCount_;
}

void Animator::Update() {
    if (current_.empty()) return;
    const State& s = states_.at(current_);
    elapsed_ += Time::deltaTime();
    Object* t = Target();
    if (!t) {
        current_.clear();
        return;
    }
    if (elapsed_ >= s.seconds) {
        if (!s.loop) {
            Finish();
            return;
        }
        // Keeps the overshoot so the loop holds its rhythm: 0.6 s into a 0.5 s state becomes 0.1.
        elapsed_ = std::fmod(elapsed_, s.seconds);
    }
    float k = s.curve ? s.curve(elapsed_ / s.seconds) : 1.0f;
    t->transform().localScale(base_ * k);
}

void Animator::Finish() {
    if (Object* t = Target()) t->transform().localScale(base_);
    current_.clear();
}

// A hidden element must not come back half-grown.
void Animator::OnDisable() {
    if (!current_.empty()) Finish();
}

}  // namespace engine
