#pragma once
// What the unlocking tests share: a small game of their own. A start-up scene with the run-long
// objects (star counter, canvas creator, language manager on the game's language files), three
// category pages of hand-made puzzle buttons with their locks, and tiny puzzle scenes built by
// the real puzzle template from a generated picture, linked by their next puzzles.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "engine/io/Prefs.h"
#include "engine/io/Resources.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "game/ads/Reklamlar.h"
#include "game/common/YapbozTur.h"
#include "game/language/Diller.h"
#include "game/language/LanguageObjects.h"
#include "game/pages/KilitPaneli.h"
#include "game/puzzle/MainCameraComponents.h"
#include "game/catalogue/Catalogue.h"
#include "game/scenes/GameRegistry.h"
#include "game/scenes/PuzzleTemplate.h"
#include "game/scenes/RewardObjects.h"
#include "game/stars/KilitKanvas.h"
#include "game/stars/KilitliButonlar.h"
#include "game/stars/PlayerStats.h"

namespace unlocktest {

inline std::shared_ptr<const engine::Image> Figure() {
    static auto img = [] {
        auto i = std::make_shared<engine::Image>(engine::Image::blank(120, 120));
        for (int y = 10; y < 110; ++y)
            for (int x = 10; x < 110; ++x) {
                std::uint8_t* p = i->at(x, y);
                p[0] = static_cast<std::uint8_t>(x * 2);
                p[1] = static_cast<std::uint8_t>(y * 2);
                p[2] = 90;
                p[3] = 255;
            }
        return i;
    }();
    return img;
}

inline yapboz::PuzzleEntry Entry(const std::string& scene, yapboz::YapbozTurleri category, const std::string& next,
                                 int price) {
    yapboz::PuzzleEntry e;
    e.scene = scene;
    e.category = category;
    e.figure = scene;
    e.picture = "Pictures/Figures/" + scene;
    e.columns = 2;
    e.rows = 1;
    e.next = next;
    e.price = price;
    return e;
}

class UnlockTest : public ::testing::Test {
protected:
    using C = yapboz::YapbozTurleri;

    void SetUp() override {
        engine::Prefs::Close();
        engine::Log::Clear();
        engine::Log::MuteStderr(true);
        oldRoot_ = engine::Resources::root();
        engine::Resources::SetRoot(YAPBOZ_SOURCE_RESOURCES);
        yapboz::ResetGameState();
        yapboz::YapbozTur::yapbozTuru = C::None;
        // Animals: kedi and aslan cost stars, the last one (ayi) is free; professions: one locked;
        // fruits: one priced, though that page registers nothing.
        yapboz::SetCatalogue({Entry("fil", C::Hayvanlar, "kedi", 0), Entry("kedi", C::Hayvanlar, "aslan", 5),
                              Entry("aslan", C::Hayvanlar, "ayi", 8), Entry("ayi", C::Hayvanlar, "", 0),
                              Entry("doktor", C::Meslekler, "asci", 0), Entry("asci", C::Meslekler, "", 6),
                              Entry("elma", C::MeyvelerVeSebzeler, "muz", 0), Entry("muz", C::MeyvelerVeSebzeler, "", 4)});
        e = std::make_unique<engine::Engine>();
        yapboz::RegisterPuzzleTemplates(*e);
        yapboz::RegisterRewardTemplates(*e);
        e->RegisterScene("anasayfa", [] {
            MakeCamera();
            yapboz::CreateLanguageObjects();
            yapboz::CreateRunLongRewardObjects();
        });
        for (const yapboz::PuzzleEntry& p : yapboz::PuzzleCatalogue())
            e->RegisterScene(p.scene, [p] { yapboz::BuildPuzzleScene(p, Figure()); });
        for (C c : {C::Hayvanlar, C::Meslekler, C::MeyvelerVeSebzeler})
            e->RegisterScene(yapboz::PageScene(c), [this, c] { BuildPage(c); });
    }

    void TearDown() override {
        e.reset();
        yapboz::ResetGameState();
        yapboz::YapbozTur::yapbozTuru = C::None;
        yapboz::ReloadCatalogue();
        engine::Resources::SetRoot(oldRoot_);
        engine::Prefs::Close();
        engine::Log::MuteStderr(false);
    }

    static engine::Object* MakeCamera() {
        engine::Object* cam = engine::Object::Create("Main Camera");
        cam->tag("MainCamera");
        cam->AddComponent<engine::Camera>()->orthographicSize = yapboz::kCameraSize;
        return cam;
    }

    // A category page: one 300-unit button per puzzle of the category, locks over the priced ones.
    void BuildPage(C category) {
        MakeCamera();
        engine::Object* canvas = engine::Object::Create("sayfa_canvas");
        canvas->AddComponent<engine::Canvas>()->renderMode = engine::RenderMode::ScreenSpaceCamera;
        std::vector<yapboz::SayfaPuzzlei> puzzles;
        float x = -600;
        for (const yapboz::PuzzleEntry& p : yapboz::PuzzleCatalogue()) {
            if (p.category != category) continue;
            engine::Object* b = engine::Object::Create(p.scene, canvas);
            b->AddComponent<engine::RectTransform>()->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {x, 0}, {300, 300});
            b->AddComponent<engine::UIImage>();
            auto* button = b->AddComponent<engine::Button>();
            button->AddClick([scene = p.scene] { engine::SceneManager::LoadSceneAsync(scene); });
            puzzles.push_back({p.scene, p.price, button, engine::Sprite::Make(Figure(), 100)});
            x += 400;
        }
        page = yapboz::AddKilitler(puzzles);
    }

    // The game's start, then the category page as the home page's button opens it.
    void Start() {
        e->LoadFirstScene("anasayfa");
        e->RunFrames(1);
    }
    void OpenPage(C category) {
        yapboz::OpenCategory(category);
        Load(yapboz::PageScene(category));
    }
    void Load(const std::string& scene) {
        e->LoadSceneAsync(scene);
        e->RunFrames(2);
        ASSERT_EQ(e->activeScene().name, scene);
    }

    // A finger on the object: press, one frame, release, one frame.
    void Tap(engine::Object* o) {
        ASSERT_NE(o, nullptr);
        e->PressOn(o);
        engine::Input::QueuePointerDown({0, 0});
        e->RunFrames(1);
        engine::Input::QueuePointerUp({0, 0});
        e->RunFrames(1);
    }
    void Tap(const std::string& name) { Tap(Named(name)); }

    // The object of that name, hidden ones included.
    engine::Object* Named(const std::string& name) const {
        engine::Object* found = nullptr;
        for (engine::Object* o : e->AllObjects())
            if (o->name() == name && !o->destroyPending()) {
                if (o->activeInHierarchy()) return o;
                if (!found) found = o;
            }
        return found;
    }
    int CountNamed(const std::string& name) const {
        int n = 0;
        for (engine::Object* o : e->AllObjects()) n += o->name() == name && !o->destroyPending();
        return n;
    }
    bool Shown(const std::string& name) const {
        engine::Object* o = Named(name);
        return o && o->activeInHierarchy();
    }

    // Runs frames until `done` holds (at most `limit`); false when it never did.
    template <typename F>
    bool FramesUntil(F done, int limit = 6000) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            e->RunFrames(1);
        }
        return done();
    }

    void Stars(int n) {
        yapboz::PlayerStats::YildizCount(n);
        yapboz::PlayerStats::SaveYildizCount();
    }
    static int Pref(const std::string& key) { return engine::Prefs::GetInt(key, -1); }

    std::unique_ptr<engine::Engine> e;
    yapboz::SayfaKilitleri page;

private:
    std::filesystem::path oldRoot_;
};

}  // namespace unlocktest
