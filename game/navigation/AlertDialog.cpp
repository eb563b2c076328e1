/*
 * Copies the dialog template under the main camera, fills the labels for the current language and
 * wires the buttons. The static clone and isShowing describe the one open dialog: showing sets
 * both, and a press of either button closes it through DestroyAlert, which lets the next question
 * through.
 */
#include "game/navigation/AlertDialog.h"

#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "game/language/Diller.h"
#include "game/language/LabelPair.h"

namespace yapboz {
using namespace engine;

void AlertDialog::ShowAlertDialog(const std::string& text, const std::string& possitiveText,
                                  const std::string& negativeText, std::function<void()> possitiveAct,
                                  std::function<void()> negativeAct) {
    // A dialog whose scene went away without a press cannot be showing any more; without this
    // the question could never be asked again.
    if (isShowing && clone) return;
    alertDialogPanel = LoadTemplate(kTemplate);
    Camera* camera = Camera::main();
    Object* copy = Instantiate(alertDialogPanel, camera ? &camera->gameObject() : nullptr);
    // Leaves isShowing alone, so a copy that could not be made does not block the next attempt.
    if (!copy) return;
    clone = copy;
    auto* canvas = copy->GetComponent<Canvas>();
    auto* dialog = copy->GetComponent<AlertDialog>();

    ShowLabelPair(dialog->alert_dialog_text.get(), dialog->alert_dialog_text_arpca.get());
    ShowLabelPair(dialog->possitive_button_text.get(), dialog->possitive_text_arapca.get());
    ShowLabelPair(dialog->negative_button_text.get(), dialog->negative_text_arpca.get());
    // Only the visible member of each pair gets its text; the hidden one keeps what the template
    // gave it.
    if (ArabicLabels()) {
        dialog->alert_dialog_text_arpca->text(text);
        dialog->negative_text_arpca->text(negativeText);
        dialog->possitive_text_arapca->text(possitiveText);
    } else {
        dialog->alert_dialog_text->text(text);
        dialog->negative_button_text->text(negativeText);
        dialog->possitive_button_text->text(possitiveText);
    }

    // The caller's action is added first and so runs while the dialog still counts as showing: a
    // ShowAlertDialog call made inside it returns at once.
    dialog->possitive_button->AddClick(std::move(possitiveAct));
    dialog->possitive_button->AddClick(&AlertDialog::DestroyAlert);
    dialog->negative_button->AddClick(std::move(negativeAct));
    dialog->negative_button->AddClick(&AlertDialog::DestroyAlert);

    if (canvas) {
        canvas->renderMode = RenderMode::ScreenSpaceCamera;
        canvas->worldCamera = camera;
    }
    isShowing = true;
}

void AlertDialog::DestroyAlert() {
    isShowing = false;
    Destroy(clone);
}

void AlertDialog::ResetForNewRun() {
    alertDialogPanel = Template();
    clone.reset();
    isShowing = false;
}

}  // namespace yapboz
