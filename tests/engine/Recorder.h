/*
 * Records engine hooks as "label:hook" lines in one shared list. Each hook on the component
 * appends its line, so a test can run some frames and compare the list with the order it expects.
 * Tests clear the list themselves, because it outlives the engine and its components.
 */
#pragma once
// A component that writes down every hook it receives, so a test can compare a whole order at once.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/scene/Scene.h"

namespace enginetest {

// One list for the whole program, made on first use; being inline, the function shares it between
// the test sources.
inline std::vector<std::string>& Journal() {
    static std::vector<std::string> j;
    return j;
}

class Recorder : public engine::Component {
public:
    std::string label = "r";
    bool recordFrames = true;  // Update/FixedUpdate every frame would flood long tests
    // Optional; each is called after its hook's line is written, so lines it causes come later.
    // onUpdate runs even when recordFrames is false.
    std::function<void()> onStart, onUpdate, onAwake;

    void Note(const std::string& hook) { Journal().push_back(label + ":" + hook); }
    void Awake() override { Note("Awake"); if (onAwake) onAwake(); }
    void OnEnable() override { Note("OnEnable"); }
    void OnDisable() override { Note("OnDisable"); }
    void Start() override { Note("Start"); if (onStart) onStart(); }
    void Update() override { if (recordFrames) Note("Update"); if (onUpdate) onUpdate(); }
    void FixedUpdate() override { if (recordFrames) Note("FixedUpdate"); }
    void OnMouseDown() override { Note("OnMouseDown"); }
    void OnMouseUp() override { Note("OnMouseUp"); }
    void OnMouseUpAsButton() override { Note("OnMouseUpAsButton"); }
    void OnSceneLoaded(const engine::Scene& s) override { Note("OnSceneLoaded(" + s.name + ")"); }
    void OnActiveSceneChanged(const engine::Scene& a, const engine::Scene& b) override {
        Note("OnActiveSceneChanged(" + a.name + "," + b.name + ")");
    }
    void OnApplicationFocus(bool f) override { Note(f ? "Focus(on)" : "Focus(off)"); }
    void OnDestroy() override { Note("OnDestroy"); }
};

}  // namespace enginetest
