#pragma once
// The star counter that flying stars aim at: shows the count and plays its growth pulse
// ("yildizBuyume") each time a star arrives.
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace yapboz {

class YildizCanvas : public engine::Component {
public:
    static inline bool buyume = false;
    // The counter of the current puzzle scene: the one created last.
    static inline engine::Ref<engine::Animator> anim;
    static constexpr const char* kBuyumeState = "yildizBuyume";

    engine::Ref<engine::RichText> yildizCount;

    static bool Buyume() { return buyume; }
    // Plays the growth whatever the value.
    static void Buyume(bool value);
    static void OnYildizGeldi();
    void OnCahngedYildizCount(int count);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    static void ResetForNewRun();

private:
    engine::EventHandle subscription_ = 0;
};

}  // namespace yapboz
