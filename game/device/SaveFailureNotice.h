#pragma once
// Tells the parent, once a run, that progress cannot be saved because the device is full: a star
// under a cross first (a child's parent sees it without reading), then the word in the current
// language. It shows over everything for a while or until tapped; the game goes on meanwhile.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace yapboz {

class SaveFailureNotice : public engine::Component {
public:
    static constexpr const char* kKey = "kayityapilamiyor";  // its word in the interface texts
    static constexpr float kShownSeconds = 8;
    static inline engine::Ref<SaveFailureNotice> instance;
    static inline bool told = false;  // this run

    engine::Ref<engine::Object> notice;  // hidden until a save fails for want of space
    engine::Ref<engine::Text> word;
    engine::Ref<engine::Text> wordArapca;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // What a full disk does: shows the notice, the first time of the run only.
    void Tell();
    void Hide();

    static void ResetForNewRun();

private:
    void ShowWord();
    engine::EventHandle outOfSpace_ = 0;
    float shownFor_ = 0;
};

}  // namespace yapboz
