/*
 * Reacts to each change of active scene by copying two canvas templates under the main camera and
 * wiring them to that camera's PuzzleComplete. Awake subscribes SceneChanged, which makes both
 * copies through CopyUnder, and OnDestroy ends the subscription. The copies are stored in
 * PuzzleComplete, while the label and the target position go to static fields of
 * MainCameraComponents. A missing camera, copy or label ends the work early, without a log
 * message.
 */
#include "game/stars/CreatePuzzleEndCanvases.h"

#include <string>

#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/common/SingleInstance.h"
#include "game/puzzle/MainCameraComponents.h"
#include "game/puzzle/PuzzleComplete.h"
#include "game/stars/PlayerStats.h"

namespace yapboz {
using namespace engine;

namespace {

// A copy under the camera, drawn in screen space through it; null when there is no template.
Object* CopyUnder(const Template& t, Camera& camera) {
    Object* copy = Instantiate(t, &camera.gameObject());
    if (!copy) return nullptr;
    if (auto* canvas = copy->GetComponent<Canvas>()) {
        canvas->renderMode = RenderMode::ScreenSpaceCamera;
        canvas->worldCamera = &camera;
        if (copy->activeInHierarchy()) canvas->Layout();  // the stars' target must be in place now
    }
    return copy;
}

}  // namespace

void CreatePuzzleEndCanvases::Awake() {
    // A rejected duplicate stops here without subscribing, so one scene change is not handled
    // twice.
    if (!KeepSingleInstance(instance, this)) return;
    abonelik_ = SceneManager::activeSceneChanged().Subscribe(
        [this](const Scene& current, const Scene& next) { SceneChanged(current, next); });
}

void CreatePuzzleEndCanvases::OnDestroy() {
    // The handle is still zero when Awake returned before subscribing.
    if (abonelik_ && Engine::HasCurrent()) SceneManager::activeSceneChanged().Unsubscribe(abonelik_);
    abonelik_ = 0;
}

void CreatePuzzleEndCanvases::SceneChanged(const Scene&, const Scene& next) {
    if (MainCameraComponents::IsPageScene(next.name)) return;
    Camera* camera = Camera::main();
    if (!camera) return;
    PuzzleComplete* complete = camera->GetComponent<PuzzleComplete>();

    Object* ileri = CopyUnder(ileri_anasayfa_but_canvas, *camera);
    if (!ileri || !complete) return;
    complete->ileri_button_canvas = ileri;

    Object* sayac = CopyUnder(yildiz_canvas, *camera);
    if (!sayac) return;
    complete->yildiz_canvas = sayac;

    Object* label = Object::FindWithTag("yildiz_count_text");
    RichText* text = label ? label->GetComponent<RichText>() : nullptr;
    if (!text) return;
    MainCameraComponents::yildizCountText = text;
    Object* target = Object::FindWithTag("yildiz_target_pos");
    if (!target) return;
    MainCameraComponents::yildizTargetPos = target->transform().position();
    // Replaces the template's "0" with the current star count.
    text->text(std::to_string(PlayerStats::YildizCount()));
    // Hidden last, since CopyUnder lays out only an active copy and the target position depends on
    // that layout.
    sayac->SetActive(false);
}

}  // namespace yapboz
