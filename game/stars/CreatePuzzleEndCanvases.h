#pragma once
// Puts the end-of-puzzle canvas and the star counter canvas into every puzzle scene as it becomes
// active, under its main camera, hands them to the scene's completion sequence and publishes the
// counter label and the point the stars fly to. Lives once for the whole run.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"

namespace yapboz {

class CreatePuzzleEndCanvases : public engine::Component {
public:
    static inline engine::Ref<CreatePuzzleEndCanvases> instance;

    engine::Template ileri_anasayfa_but_canvas;
    engine::Template yildiz_canvas;

    void SceneChanged(const engine::Scene& current, const engine::Scene& next);

    void Awake() override;
    void OnDestroy() override;

    static void ResetForNewRun() { instance.reset(); }

private:
    engine::EventHandle abonelik_ = 0;
};

}  // namespace yapboz
