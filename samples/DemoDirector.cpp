/*
 * Plays the demo as one coroutine: the star appears, the title changes after the first wait, and
 * the scene switches after the second.
 */
#include "samples/DemoDirector.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/scene/Template.h"
#include "engine/ui/Text.h"

namespace yapboz {
using namespace engine;

void DemoDirector::Start() { StartCoroutine(Show()); }

Routine DemoDirector::Show() {
    Log::Info("demo: started");
    Object* star = Instantiate(LoadTemplate("Prefabs/DemoStar"), Vec3(2, 1, 0));
    if (star) star->name("star (copy)");
    co_await WaitForSeconds(waitSeconds);
    // A missing title, or one without a text, is passed over and the sequence continues.
    if (Object* label = Object::Find("title"))
        if (auto* t = label->GetComponent<Text>()) t->text("Hoşça kal!");
    co_await WaitForSeconds(0.5);
    Log::Info("demo: loading " + nextScene);
    Engine::Current().LoadSceneAsync(nextScene);
}

}  // namespace yapboz
