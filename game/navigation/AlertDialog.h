#pragma once
// A question with two buttons over the current scene, copied from the template
// "Prefabs/AlertDialog"; the caller's action runs for the button pressed, then the dialog closes.
// At most one shows at a time. Each label exists plain and as rich text (Arabic).
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/scene/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace yapboz {

class AlertDialog : public engine::Component {
public:
    static inline const char* kTemplate = "Prefabs/AlertDialog";

    engine::Ref<engine::Text> alert_dialog_text;
    engine::Ref<engine::Button> possitive_button;
    engine::Ref<engine::Text> possitive_button_text;
    engine::Ref<engine::Button> negative_button;
    engine::Ref<engine::Text> negative_button_text;
    engine::Ref<engine::RichText> alert_dialog_text_arpca;
    engine::Ref<engine::RichText> possitive_text_arapca;
    engine::Ref<engine::RichText> negative_text_arpca;

    static inline engine::Template alertDialogPanel;
    static inline engine::Ref<engine::Object> clone;
    static inline bool isShowing = false;

    static void ShowAlertDialog(const std::string& alert_dialog_text, const std::string& possitive_button_text,
                                const std::string& negative_button_text, std::function<void()> possitive_act,
                                std::function<void()> negative_act);

    static void ResetForNewRun();

private:
    static void DestroyAlert();
};

}  // namespace yapboz
