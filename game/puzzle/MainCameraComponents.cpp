/*
 * Publishes the scene's next scene and piece count at start-up: Start copies sonraki_sahne into
 * the static and counts the objects tagged "parca". That first count goes through the same
 * ParcaSayisi setter as later changes, so handlers already subscribed hear it too.
 */
#include "game/puzzle/MainCameraComponents.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/scene/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"

namespace yapboz {
using namespace engine;

void MainCameraComponents::ParcaSayisi(int value) {
    // Stored before the event is raised, so a handler that reads ParcaSayisi() gets the new value.
    _parcaSayisi = value;
    if (ParcaSayisiEvent.HasSubscribers()) ParcaSayisiEvent.Raise(value);
}

void MainCameraComponents::ResetStatics() {
    // These names repeat the initialiser in the header; the two lists have to stay alike.
    anasayfalar = {"anasayfa", "hayvanlaranasayfa", "meslekleranasayfa", "meyvelervesebzeler"};
    developer = false;
    yildizTargetPos = Vec3{};
    yildizCountText.reset();
    sonrakiSahne_.clear();
}

void MainCameraComponents::Awake() {
    if (developer) Instantiate(LoadTemplate("Prefabs/DeveloperComponents"));
}

void MainCameraComponents::Start() {
    SonrakiSahne(sonraki_sahne);
    ParcaSayisi(static_cast<int>(Object::FindGameObjectsWithTag("parca").size()));
}

MainCameraComponents* MainCameraController() {
    Camera* cam = Camera::main();
    return cam ? cam->GetComponent<MainCameraComponents>() : nullptr;
}

bool MainCameraComponents::IsPageScene() { return IsPageScene(engine::SceneManager::GetActiveScene().name); }

bool MainCameraComponents::IsPageScene(const std::string& scene) {
    return std::find(anasayfalar.begin(), anasayfalar.end(), scene) != anasayfalar.end();
}

}  // namespace yapboz
