#include "game/pages/LoadingScreen.h"

#include "engine/anim/Animator.h"
#include "engine/ui/Canvas.h"
#include "game/navigation/SceneLoadScreen.h"
#include "game/navigation/SceneLoadScreenUI.h"
#include "game/pages/PageKit.h"

namespace yapboz {
using namespace engine;
using namespace pages;

namespace {
constexpr int kOverEverything = 1000;
// The Arabic caption is the page's own text; the language files' Arabic word is not used here.
constexpr const char* kArapcaYazi = "جار التحميل...";
}  // namespace

void CreateLoadingScreen() {
    Object* screen = MakeCanvas("SceneLoadScreen", kOverEverything);
    Paint(Fill("perde", screen), {0.98f, 0.84f, 0.35f, 1}, false);  // covers and takes every press

    Object* parca = Box("parca", screen, anchor::kCentre, {0, 90}, {300, 300});
    ShowPicture(parca, "Pictures/UI/puzzle-piece");
    auto* nabiz = parca->AddComponent<Animator>();
    nabiz->AddScalePulse("nabiz", 1.15f, 0.8f, true);
    nabiz->defaultState = "nabiz";

    LabelPair yazi = Labels("yukleniyor_text", screen, anchor::kCentre, {0, -150}, {1200, 160}, 90);
    yazi.plain->text("...");
    yazi.arapca->text(kArapcaYazi);

    // The caption is set before the screen first hides, so it is right the first time it shows.
    auto* ui = screen->AddComponent<SceneLoadScreenUI>();
    ui->yukleniyor_text = yazi.plain;
    ui->yukleniyor_text_arapca = yazi.arapca;
    screen->AddComponent<SceneLoadScreen>();
}

}  // namespace yapboz
