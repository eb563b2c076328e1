/*
 * Builds the question dialog in code and registers the builder under AlertDialog's template name.
 * MakeAlertDialog stacks canvas, panel and card, adds the question and two answer buttons, then
 * hands the controls to an AlertDialog component on the root, which is the object returned.
 */
#include "game/pages/AlertDialogTemplate.h"

#include "engine/ui/Canvas.h"
#include "game/navigation/AlertDialog.h"
#include "game/pages/PageKit.h"

namespace yapboz {
using namespace engine;
using namespace pages;

namespace {
constexpr int kOverPages = 500;  // under the loading screen, over every page and panel
constexpr Vec2 kAnswer{420, 220};

// Keeps a button together with its plain and Arabic captions until both are wired to the dialog.
struct Answer {
    Button* button;
    LabelPair caption;
};

// An answer: picture on the left, caption beside it.
Answer AnswerButton(const std::string& name, Object* card, float x, const std::string& icon, Color colour) {
    Button* b = PictureButton(name, card, anchor::kBottom, {x, 190}, kAnswer, icon, colour);
    Object* resim = b->gameObject().FindDescendant("resim");
    // The anchors span the left edge from bottom to top, so -40 is taken off the button's height:
    // 220 - 40 = 180 units high, 150 wide.
    resim->GetComponent<RectTransform>()->Set({0, 0}, {0, 1}, anchor::kCentre, {100, 0}, {150, -40});
    LabelPair caption = Labels(name + "_text", &b->gameObject(), anchor::kRight, {-130, 0}, {240, 180}, 64, kWhite);
    return {b, caption};
}

Object* MakeAlertDialog() {
    Object* root = MakeCanvas("AlertDialog", kOverPages);
    Object* panel = ModalPanel("alert_dialog_panel", root, {1200, 700});
    Object* card = CardOf(panel);
    LabelPair soru = Labels("alert_dialog_text", card, anchor::kTop, {0, -200}, {1080, 300}, 72);

    // The answers' centres lie 520 units apart and each is 420 wide, which leaves 100 between
    // them.
    Answer olumlu = AnswerButton("possitive_button", card, 260, "Pictures/UI/play-button", {0.3f, 0.72f, 0.35f, 1});
    Answer olumsuz = AnswerButton("negative_button", card, -260, "Pictures/UI/door", {0.9f, 0.36f, 0.3f, 1});

    // The dialog needs both texts of each pair, as either the plain or the Arabic one may be
    // shown.
    auto* d = root->AddComponent<AlertDialog>();
    d->alert_dialog_text = soru.plain;
    d->alert_dialog_text_arpca = soru.arapca;
    d->possitive_button = olumlu.button;
    d->possitive_button_text = olumlu.caption.plain;
    d->possitive_text_arapca = olumlu.caption.arapca;
    d->negative_button = olumsuz.button;
    d->negative_button_text = olumsuz.caption.plain;
    d->negative_text_arpca = olumsuz.caption.arapca;
    return root;
}
}  // namespace

void RegisterAlertDialogTemplate(Engine& engine) { engine.RegisterTemplate(AlertDialog::kTemplate, MakeAlertDialog); }

}  // namespace yapboz
