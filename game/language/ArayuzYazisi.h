#pragma once
// A label pair that shows one interface text (a key of the interface dictionary) in the current
// language and follows every language change while its page lives: the plain label for every
// language but Arabic, the rich-text one for Arabic. A missing key leaves the labels as they are.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace yapboz {

class ArayuzYazisi : public engine::Component {
public:
    std::string anahtar;
    engine::Ref<engine::Text> yazi;
    engine::Ref<engine::RichText> yazi_arapca;

    void Yenile();

    void Start() override;
    void OnDestroy() override;

private:
    engine::EventHandle abonelik_ = 0;
};

}  // namespace yapboz
