#pragma once
// The loading screen that covers a switch between pages. Lives once for the whole run; shown by
// activating thisObejct, it hides itself in the first frame in which the load stored in
// asyncOperation is done.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/ui/ProgressBar.h"

namespace yapboz {

class SceneLoadScreen : public engine::Component {
public:
    static inline std::shared_ptr<engine::AsyncOperation> asyncOperation;
    static inline engine::Ref<SceneLoadScreen> instance;
    static inline engine::Ref<engine::Object> thisObejct;
    engine::Ref<engine::ProgressBar> slider;  // for the layout only; stays as the page sets it

    // Shows the kept screen; does nothing when there is none.
    static void Show();
    // Whether the kept screen shows now.
    static bool Showing();

    void Awake() override;
    void Start() override;
    void Update() override;

    static void ResetForNewRun();
};

}  // namespace yapboz
