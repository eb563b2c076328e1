#pragma once
// What the navigation tests share: a fresh engine and navigation state per test, a start-up scene
// "anasayfa" with the back key and the loading screen, the three category pages and two animal
// puzzles P1 and P2 (each with its back-to-category button), and a finger and a back key.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "engine/io/Prefs.h"
#include "engine/io/Resources.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiPicking.h"
#include "game/common/YapbozTur.h"
#include "game/language/Diller.h"
#include "game/navigation/AnaSayfaButton.h"
#include "game/navigation/GeriButton.h"
#include "game/navigation/NavigationObjects.h"
#include "game/navigation/SceneLoadScreen.h"
#include "game/language/LanguageObjects.h"

namespace navigationtest {

inline constexpr float kFrame = 1.0f / 60.0f;

inline engine::Object* Camera() {
    engine::Object* cam = engine::Object::Create("Main Camera");
    cam->tag("MainCamera");
    cam->AddComponent<engine::Camera>()->orthographicSize = 5;
    return cam;
}

class NavigationTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Pages read their pictures and language files from the built resources wherever the
        // tests run from (the sanitizer build has no resources folder of its own).
        savedRoot = engine::Resources::root();
        engine::Resources::SetRoot(YAPBOZ_BUILT_RESOURCES);
        engine::Prefs::Close();
        engine::Log::Clear();
        engine::Log::MuteStderr(true);
        engine::Application::Reset();
        engine::Input::Reset();
        yapboz::ResetNavigationState();
        yapboz::ResetLanguageState();
        yapboz::Diller::ui_dict = {{"oyundancikmak", "Oyundan çıkmak istiyor musun?"}, {"evet", "Evet"},
                                   {"hayir", "Hayır"}, {"yukleniyor", "Yükleniyor"}};
        e = std::make_unique<engine::Engine>();
        engine::InstallUiPicker(*e);
        e->RegisterScene("anasayfa", [this] {
            Camera();
            engine::Object::Create("GeriButton")->AddComponent<yapboz::GeriButton>();
            engine::Object::Create("SceneLoadScreen")->AddComponent<yapboz::SceneLoadScreen>();
            if (homeExtras) homeExtras();
        });
        for (const char* page : {"hayvanlaranasayfa", "meslekleranasayfa", "meyvelervesebzeler"})
            e->RegisterScene(page, [] { Camera(); });
        for (const char* puzzle : {"P1", "P2", "P3"})
            e->RegisterScene(puzzle, [] {
                Camera();
                engine::Object* b = engine::Object::Create("AnaSayfaButton");
                b->AddComponent<engine::Button>();
                b->AddComponent<yapboz::AnaSayfaButton>();
            });
    }
    void TearDown() override {
        e.reset();
        yapboz::ResetNavigationState();
        yapboz::ResetLanguageState();
        engine::Log::MuteStderr(false);
        engine::Resources::SetRoot(savedRoot);
    }
    std::filesystem::path savedRoot;

    void Start() {
        e->LoadFirstScene("anasayfa");
        e->Frame(kFrame);
    }
    // Loads a scene as a button would and lets it become active.
    void Load(const std::string& scene) {
        engine::SceneManager::LoadSceneAsync(scene);
        e->RunFrames(2);
    }
    // The back key: down for one frame.
    void Back() {
        engine::Input::QueueKeyDown(engine::KeyCode::Escape);
        e->Frame(kFrame);
        engine::Input::QueueKeyUp(engine::KeyCode::Escape);
    }
    void Wait(double seconds) { e->RunSeconds(seconds); }
    // A finger on the object: press, one frame, release, one frame.
    void Tap(engine::Object* o) {
        e->PressOn(o);
        engine::Input::QueuePointerDown({0, 0});
        e->Frame(kFrame);
        engine::Input::QueuePointerUp({0, 0});
        e->Frame(kFrame);
    }
    std::string Scene() const { return e->activeScene().name; }
    static std::string Previous() { return yapboz::GeriButton::OncekiScene ? *yapboz::GeriButton::OncekiScene : "none"; }
    static std::vector<std::string> History() { return yapboz::GeriButton::sceneler; }

    std::unique_ptr<engine::Engine> e;
    std::function<void()> homeExtras;  // more objects for the home page of a test
};

}  // namespace navigationtest
