#include "game/navigation/GeriButton.h"

#include <algorithm>
#include <exception>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/scene/SceneManager.h"
#include "game/common/SingleInstance.h"
#include "game/common/YapbozTur.h"
#include "game/language/Diller.h"
#include "game/navigation/AlertDialog.h"
#include "game/navigation/NavigationTexts.h"
#include "game/navigation/SceneLoadScreen.h"

namespace yapboz {
using namespace engine;

void GeriButton::En_ustteki_obje(Object* value) {
    _en_ustteki_obje = value;
    if (value) OnCahngedObje(value);
}

void GeriButton::OnCahngedObje(Object* obj) {
    for (const auto& o : objeler)
        if (o.get() == obj) return;
    objeler.push_back(obj);
}

void GeriButton::OncekiSceneGuncelle() {
    if (sceneler.size() >= 2) OncekiScene = sceneler[sceneler.size() - 2];
    else OncekiScene.reset();
}

void GeriButton::GecmisiKes(const std::string& sahne) {
    auto it = std::find(sceneler.begin(), sceneler.end(), sahne);
    sceneler.erase(it == sceneler.end() ? sceneler.begin() : it + 1, sceneler.end());
    OncekiSceneGuncelle();
}

void GeriButton::OnCahngedScene(const Scene& /*current*/, const Scene& next) {
    if (std::find(sceneler.begin(), sceneler.end(), next.name) != sceneler.end()) return;
    if (static_cast<int>(sceneler.size()) >= max_scene_count) return;
    sceneler.push_back(next.name);
    OncekiSceneGuncelle();
}

void GeriButton::Awake() {
    KeepSingleInstance(instance, this);
    // A copy on its way out subscribes too; the handler ignores a scene already recorded.
    SceneManager::activeSceneChanged().Subscribe(&GeriButton::OnCahngedScene);
}

void GeriButton::Update() {
    // A copy made by loading the home page again lives until the end of its first frame; one
    // press must not go back twice.
    if (instance.get() != this) return;
    if (Input::GetKeyDown(KeyCode::Escape) && !SceneLoadScreen::Showing()) GeriCik();
}

Object* GeriButton::KapanacakPanel() {
    auto kayitli = [](const Object* o) {
        return std::any_of(objeler.begin(), objeler.end(), [o](const Ref<Object>& r) { return r.get() == o; });
    };
    if (Object* top = _en_ustteki_obje.get(); top && top->activeInHierarchy() && kayitli(top)) return top;
    for (auto it = objeler.rbegin(); it != objeler.rend(); ++it)
        if (Object* o = it->get(); o && o->activeInHierarchy()) return o;
    return nullptr;
}

void GeriButton::GeriCik() {
    // 1. Close the panel that shows. A panel already closed (by its own toggle, or gone with its
    // scene) is never closed a second time: one press, one thing the child sees happen.
    if (Object* panel = KapanacakPanel()) {
        panel->SetActive(false);
        std::erase_if(objeler, [panel](const Ref<Object>& o) { return o.get() == panel; });
        if (!objeler.empty()) En_ustteki_obje(objeler.back().get());
        return;
    }
    // 2. Go back one scene.
    GeriButton* self = instance.get();
    if (!self) return;
    bool catching = false;
    try {
        self->StartCoroutine(self->OncekiSahneyeDon(&catching));
    } catch (const std::exception& e) {
        Log::Error(std::string("GeriButton.GeriCik: ") + e.what());
    }
    if (!catching) return;
    // 3. Nowhere to go back to.
    if (SceneManager::GetActiveScene().name != kAnaSayfa) {
        self->StartCoroutine(self->AnasayfayaDon());
        return;
    }
    if (Application::platform() == RuntimePlatform::Android) CikisSor();
}

namespace {
// A text the language files lack leaves its label empty; the dialog's pictures still speak.
std::string UiText(const std::string& key) {
    auto it = Diller::ui_dict.find(key);
    return it == Diller::ui_dict.end() ? std::string() : it->second;
}
}  // namespace

void GeriButton::CikisSor() {
    // The positive button keeps the game, so the friendlier answer is the easier one.
    AlertDialog::ShowAlertDialog(UiText("oyundancikmak"), UiText("hayir"), UiText("evet"), [] {},
                                 [] { Application::Quit(); });
}

Routine GeriButton::OncekiSahneyeDon(bool* catching) {
    if (!OncekiScene || !SceneManager::CanBeLoaded(*OncekiScene)) {
        *catching = true;
        co_return;
    }
    catching = nullptr;  // GeriCik's flag is gone once this sequence first waits
    std::size_t konum = 0;
    if (sceneler.size() > 1) konum = static_cast<std::size_t>(std::find(sceneler.begin(), sceneler.end(), sceneler.back()) - sceneler.begin());
    const std::string hedef = *OncekiScene;
    if (IsCategoryPageScene(hedef)) {
        // The page's puzzles take their names and voices from its category's dictionary, whatever
        // category the child was in before (a home button in between, say).
        CategoryOfPage(hedef, YapbozTur::yapbozTuru);
        SceneLoadScreen::Show();
        co_await WaitForSeconds(0.2);
        SceneLoadScreen::asyncOperation = SceneManager::LoadSceneAsync(hedef);
        Diller::DilDosyasiAl();
    } else {
        if (hedef == kAnaSayfa) YapbozTur::yapbozTuru = YapbozTurleri::None;
        SceneManager::LoadSceneAsync(hedef);
    }
    // The return-to-category button may have shortened the history during the wait.
    if (sceneler.size() > 1 && konum < sceneler.size()) sceneler.erase(sceneler.begin() + static_cast<long>(konum));
    OncekiSceneGuncelle();
}

Routine GeriButton::AnasayfayaDon() {
    YapbozTur::yapbozTuru = YapbozTurleri::None;
    SceneLoadScreen::Show();
    co_await WaitForSeconds(0.2);
    SceneLoadScreen::asyncOperation = SceneManager::LoadSceneAsync(kAnaSayfa);
}

void GeriButton::ResetForNewRun() {
    objeler.clear();
    OncekiScene.reset();
    sceneler.clear();
    instance.reset();
    _en_ustteki_obje.reset();
}

}  // namespace yapboz
