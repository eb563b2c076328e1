#pragma once
// Plays named animation states on an object, the way a UI element pulses or pops: each state is a
// curve of the target's local scale over a short time, relative to the scale it had when the state
// began. Play restarts a state from its beginning; at the end the target is back at its scale. A
// looping state runs until another is played or the object is hidden; the default state plays
// each time the object is shown.
#include <functional>
#include <map>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class Object;

class Animator : public Component {
public:
    // Scale factor at t (0..1 of the state's length); 1 means the target's own scale.
    using Curve = std::function<float(float t)>;

    // What the states move: this object unless set.
    Ref<Object> target;
    // Played whenever the animator becomes enabled and active; none when empty.
    std::string defaultState;

    void AddState(const std::string& name, float seconds, Curve curve, bool loop = false);
    // Grows to `peak` times the scale and back, smoothly, in `seconds`.
    void AddScalePulse(const std::string& name, float peak, float seconds, bool loop = false);
    bool HasState(const std::string& name) const { return states_.count(name) > 0; }

    // Starts the state from its beginning (again, if it is playing). An unknown state is logged.
    void Play(const std::string& name);
    bool IsPlaying() const { return !current_.empty(); }
    const std::string& currentState() const { return current_; }
    // How often a state has been started, for whoever wants to know the counter moved.
    int playCount() const { return playCount_; }

    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    struct State {
        float seconds;
        Curve curve;
        bool loop;
    };
    Object* Target() const;
    void Finish();

    std::map<std::string, State> states_;
    std::string current_;
    float elapsed_ = 0;
    Vec3 base_{1, 1, 1};
    int playCount_ = 0;
};

}  // namespace engine
