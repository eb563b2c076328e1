#pragma once
// A hand-made puzzle scene for the puzzle-play tests: a main camera with its controller, pieces
// of 1 x 1 world unit with a shadow child, and their place markers. The pointer goes through the
// real input path, so presses reach pieces only where the engine's picking finds them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "engine/io/Resources.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/puzzle/DragKod.h"
#include "game/puzzle/LevelBaslangic.h"
#include "game/puzzle/MainCameraComponents.h"
#include "game/puzzle/Yapisma.h"
#include "game/scenes/PuzzleTemplate.h"
#include "tests/engine/audio/WavWriter.h"

namespace puzzletest {

inline constexpr float kFrame = 1.0f / 60.0f;

// A silent mono WAV of that many seconds, so the snap sound has a real length.
inline void WriteWav(const std::filesystem::path& file, double seconds) {
    audiotest::WriteWav(file, {8000, 1, 16, static_cast<int>(seconds * 8000), 0.0});
}

class PuzzleTest : public ::testing::Test {
protected:
    static constexpr double kSnapSeconds = 0.25;

    void SetUp() override {
        yapboz::MainCameraComponents::ResetStatics();
        engine::Log::Clear();
        oldRoot_ = engine::Resources::root();
        root_ = std::filesystem::temp_directory_path() /
                ("yapboz-puzzle-" + std::to_string(::getpid()));
        std::filesystem::create_directories(root_ / "Sounds");
        WriteWav(root_ / "Sounds" / "snap.wav", kSnapSeconds);
        engine::Resources::ClearCache();
        engine::Resources::SetRoot(root_);
        e = std::make_unique<engine::Engine>();
        yapboz::RegisterPuzzleTemplates(*e);
    }

    void TearDown() override {
        e.reset();
        engine::Resources::ClearCache();
        engine::Resources::SetRoot(oldRoot_);
        std::filesystem::remove_all(root_);
        yapboz::MainCameraComponents::ResetStatics();
    }

    // Builds the scene once the test has said what goes in it.
    void Load(std::function<void()> build) {
        e->RegisterScene("puzzle", [this, build] {
            MakeCamera();
            build();
        });
        e->LoadFirstScene("puzzle");
    }

    void MakeCamera() {
        engine::Object* cam = engine::Object::Create("Main Camera");
        cam->tag("MainCamera");
        cam->AddComponent<engine::Camera>()->orthographicSize = yapboz::kCameraSize;
        controller = cam->AddComponent<yapboz::MainCameraComponents>();
        controller->yildiz_particle = engine::LoadTemplate(yapboz::kStarBurstTemplate);
    }

    struct Piece {
        engine::Object* object;
        engine::Object* back;
        yapboz::DragKod* drag;
        yapboz::Yapisma* snap;
        engine::SpriteRenderer* sprite;
        engine::SpriteRenderer* shadow;
    };

    // A piece standing at `at` whose place is `place`; `playable` enables its drag and snap
    // components and gives it its pointer box, as the opening does once scattering ends.
    Piece MakePiece(engine::Vec2 at, engine::Vec2 place, bool playable) {
        const std::string n = std::to_string(pieces.size() + 1);
        engine::Object* back = engine::Object::Create("back (" + n + ")");
        back->transform().position(engine::Vec3(place));
        engine::Object* o = engine::Object::Create("parca (" + n + ")");
        o->tag("parca");
        o->transform().position(engine::Vec3(at));
        auto* sr = o->AddComponent<engine::SpriteRenderer>();
        sr->sprite = Square();
        sr->sortingOrder = yapboz::kPieceLayer;
        engine::Object* shadowObject = engine::Object::Create("golge", o);
        auto* shadow = shadowObject->AddComponent<engine::SpriteRenderer>();
        shadow->sprite = Square();
        shadow->sortingOrder = yapboz::kShadowLayer;
        auto* drag = o->AddComponent<yapboz::DragKod>();
        auto* snap = o->AddComponent<yapboz::Yapisma>();
        snap->backTransform = back;
        drag->enabled(playable);
        snap->enabled(playable);
        if (playable) o->AddComponent<engine::BoxCollider2D>()->isTrigger = true;
        pieces.push_back({o, back, drag, snap, sr, shadow});
        return pieces.back();
    }

    yapboz::LevelBaslangic* MakeOpening() {
        auto* lb = engine::Object::Create("LevelBaslangic")->AddComponent<yapboz::LevelBaslangic>();
        for (const Piece& p : pieces) {
            lb->parcalar.push_back(p.object);
            lb->parca_backs.push_back(p.back);
        }
        return lb;
    }

    static std::shared_ptr<engine::Sprite> Square() {
        auto img = std::make_shared<engine::Image>(engine::Image::blank(100, 100));
        return engine::Sprite::Make(img, 100);
    }

    // The pointer, through the input queue as a finger would.
    engine::Vec2 Screen(engine::Vec2 world) const {
        return engine::Camera::main()->WorldToScreenPoint(engine::Vec3(world)).xy();
    }
    void Press(engine::Vec2 world) {
        engine::Input::QueuePointerMove(Screen(world));
        engine::Input::QueuePointerDown(Screen(world));
        Frame();
    }
    void MoveTo(engine::Vec2 world) {
        engine::Input::QueuePointerMove(Screen(world));
        Frame();
    }
    void Release() {
        engine::Input::QueuePointerUp(engine::Input::mousePosition().xy());
        Frame();
    }

    void Frame(float dt = kFrame) { e->Frame(dt); }
    void Frames(int n, float dt = kFrame) {
        for (int i = 0; i < n; ++i) Frame(dt);
    }
    // Runs frames until `done` holds (at most `limit` frames); false when it never did.
    template <typename F>
    bool FramesUntil(F done, int limit = 2000) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            Frame();
        }
        return done();
    }

    // Objects of that name, inactive ones included.
    int CountNamed(const std::string& name) const {
        int n = 0;
        for (engine::Object* o : e->AllObjects()) n += o->name() == name;
        return n;
    }

    std::unique_ptr<engine::Engine> e;
    yapboz::MainCameraComponents* controller = nullptr;
    std::vector<Piece> pieces;

private:
    std::filesystem::path root_;
    std::filesystem::path oldRoot_;
};

}  // namespace puzzletest
