/*
 * Gives the engine builder functions for the star template and the two scenes, under the names
 * that the director later loads them by. The first scene's camera carries the director, which
 * drives everything that follows; the second has only a camera and a title.
 */
#include "samples/DemoScenes.h"

#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/io/Resources.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Text.h"
#include "samples/DemoDirector.h"

namespace yapboz {
using namespace engine;

namespace {
Object* MakeCamera() {
    Object* cam = Object::Create("Main Camera");
    cam->tag("MainCamera");
    cam->AddComponent<Camera>()->orthographicSize = 7.5644445f;
    return cam;
}
}  // namespace

void RegisterDemoScenes(Engine& engine) {
    engine.RegisterTemplate("Prefabs/DemoStar", [] {
        Object* star = Object::Create("star");
        auto* sr = star->AddComponent<SpriteRenderer>();
        // At 256 pixels per unit, a picture 256 pixels wide covers one world unit.
        sr->sprite = Sprite::Make(Resources::LoadPicture("Pictures/UI/star"), 256);
        sr->sortingOrder = 5;
        return star;
    });
    engine.RegisterScene("demo", [] {
        MakeCamera()->AddComponent<DemoDirector>();
        // The director finds this object by its name, so the two must agree.
        Object* title = Object::Create("title");
        title->AddComponent<Text>()->text("Merhaba!");
        // Gives the scene an object that exists but is switched off.
        Object::Create("hidden")->SetActive(false);
    });
    engine.RegisterScene("demo_next", [] {
        MakeCamera();
        Object::Create("title")->AddComponent<Text>()->text("Yeni sahne");
    });
}

}  // namespace yapboz
