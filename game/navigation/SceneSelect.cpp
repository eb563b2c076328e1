#include "game/navigation/SceneSelect.h"

#include "engine/scene/SceneManager.h"

namespace yapboz {
using namespace engine;

void SceneSelect::Start() {
    buton = GetComponent<Button>();
    if (buton) buton->AddClick([this] { OpenScene(sahne_adi); });
}

// A name of no scene leaves the page as it is.
void SceneSelect::OpenScene(const std::string& scene_name) { SceneManager::LoadSceneAsync(scene_name); }

}  // namespace yapboz
