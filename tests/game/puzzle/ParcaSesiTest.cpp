/*
 * Checks which sound plays when a piece is taken, held, given back or snapped into place. Set-up
 * builds one movable piece with two short players and runs a frame, then each test drives the
 * pointer and reads the players' state.
 */
#include <memory>

#include "engine/audio/AudioSource.h"
#include "game/puzzle/ParcaSesi.h"
#include "tests/game/puzzle/PuzzleFixture.h"

using namespace engine;
using namespace yapboz;
using puzzletest::PuzzleTest;

namespace {

// A piece resting at (4, 0) with its place at the origin, and the two touch sounds.
class TouchSounds : public PuzzleTest {
protected:
    void SetUp() override {
        PuzzleTest::SetUp();
        Load([this] {
            auto player = [](const char* name) {
                auto* audio = Object::Create(name)->AddComponent<AudioSource>();
                audio->clip = std::make_shared<AudioClip>();
                audio->clip->name = name;
                audio->clip->length = 0.1;
                return audio;
            };
            alma = player("alma");
            birakma = player("birakma");
            MakePiece({4, 0}, {0, 0}, true);
            auto* sounds = pieces[0].object->AddComponent<ParcaSesi>();
            sounds->alma = alma;
            sounds->birakma = birakma;
        });
        Frame();
    }
    Ref<AudioSource> alma, birakma;
};

TEST_F(TouchSounds, TakingAPieceAndGivingItBackEachSoundOnce) {
    Press({4, 0});
    EXPECT_TRUE(alma->isPlaying());
    EXPECT_FALSE(birakma->isPlaying());
    MoveTo({4, 3});
    // Ten frames outlast the 0.1 s clip, so a player still running here would have been started
    // again during the hold.
    Frames(10);
    EXPECT_FALSE(alma->isPlaying()) << "played once, not on every frame held";
    Release();
    EXPECT_TRUE(birakma->isPlaying());
}

TEST_F(TouchSounds, APieceThatSnapsGivesNoGiveBackSound) {
    Press({4, 0});
    MoveTo({0.2f, 0});
    // The snap ends while the pointer is still down: Yapisma is gone from the piece, so the
    // release that follows gives nothing back.
    ASSERT_TRUE(FramesUntil([&] { return pieces[0].object->GetComponent<Yapisma>() == nullptr; }, 120));
    Release();
    Frames(2);
    EXPECT_FALSE(birakma->isPlaying());
}

}  // namespace
