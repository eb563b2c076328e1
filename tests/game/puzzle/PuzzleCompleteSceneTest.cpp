/*
 * Checks the reward parts of a puzzle scene built by the game's own scene registration, instead of
 * hand-made objects. The fixture loads the "aslan" scene, lets one frame run and keeps the main
 * camera and its PuzzleComplete, through which the tests reach the figure, sounds, balloons and
 * canvases. The completion sequence is never played: tests switch objects on directly, run a frame
 * and look at the result. Positions are compared in screen pixels, so they hold for the layout the
 * player sees. Star count, screen size, the hand and the counter's animator are reached through
 * statics, not through the loaded scene.
 */
#include <filesystem>

#include "engine/audio/AudioSource.h"
#include "engine/io/Resources.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Template.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/language/LanguageObjects.h"
#include "game/puzzle/Balon.h"
#include "game/puzzle/ElCikmasi.h"
#include "game/puzzle/PuzzleComplete.h"
#include "game/puzzle/RandomGravity.h"
#include "game/scenes/PuzzleEndCanvas.h"
#include "game/scenes/PuzzleTemplate.h"
#include "game/stars/YildizCanvas.h"
#include "tests/game/stars/RewardFixture.h"

using namespace engine;
using namespace yapboz;

namespace {

// The reward as a real puzzle scene holds it, built from the game's own resources.
class PuzzleSceneReward : public rewardtest::RewardTest {
protected:
    // The resource root, templates and star count must be in place before LoadFirstScene, because
    // the scene is built from them. The single frame afterwards lets components start, so the
    // tests see a scene that is already running.
    void SetUp() override {
        RewardTest::SetUp();
        // One picture stands for the whole resource build. GTEST_SKIP returns from SetUp at once,
        // so no scene is loaded, camera and pc stay null and the test body does not run.
        if (!std::filesystem::exists(std::filesystem::path(YAPBOZ_BUILT_RESOURCES) / "Pictures/Figures/aslan.png"))
            GTEST_SKIP() << "the game's pictures have not been built";
        Resources::SetRoot(YAPBOZ_BUILT_RESOURCES);
        ResetLanguageState();
        RegisterPuzzleScenes(*e);
        RegisterRewardTemplates(*e);
        PlayerStats::YildizCount(12);
        CreatePuzzleEndCanvasCreator();  // the start-up scene's, before any puzzle
        e->LoadFirstScene("aslan");
        e->RunFrames(1);
        camera = Camera::main();
        ASSERT_NE(camera, nullptr);
        pc = camera->GetComponent<PuzzleComplete>();
        ASSERT_NE(pc, nullptr);
    }
    // Also runs after a skipped or failed SetUp, so it must not rely on camera or pc.
    void TearDown() override {
        ResetLanguageState();
        RewardTest::TearDown();
    }

    // Pixels with y counted upwards from the bottom edge: a negative y is below the screen. Uses
    // the stored camera, which must belong to the scene now loaded.
    Vec2 OnScreen(Vec3 world) const { return camera->WorldToScreenPoint(world).xy(); }

    Camera* camera = nullptr;
    PuzzleComplete* pc = nullptr;
};

TEST_F(PuzzleSceneReward, TheFigureWaitsHiddenWithItsNameSoundsAndHand) {
    ASSERT_TRUE(pc->hayvan_butun);
    EXPECT_EQ(pc->hayvan_butun->name(), "Hayvan_Butun");
    EXPECT_FALSE(pc->hayvan_butun->activeSelf());
    auto* figure = pc->hayvan_butun->GetComponent<SpriteRenderer>();
    ASSERT_NE(figure, nullptr);
    // A higher order draws the whole figure over the pieces.
    EXPECT_GT(figure->sortingOrder, kPieceLayer);
    EXPECT_EQ(pc->yapbozAdi, "aslan");
    EXPECT_EQ(pc->hayvan_adi_text->gameObject().name(), "hayvan_adi_text");
    EXPECT_FALSE(pc->hayvan_adi_text->enabled());
    EXPECT_GT(pc->hayvan_buyume_siniri, 1.0f);
    ASSERT_TRUE(pc->alkis && pc->alkis->clip);
    EXPECT_GT(pc->alkis->clip->length, 1.0);
    ASSERT_TRUE(pc->hayvan_sesi && pc->hayvan_sesi->clip);  // the lion has a call
    EXPECT_EQ(pc->parcalar.size(), 6u);  // the lion is cut 3x2 and keeps all six pieces
    ASSERT_TRUE(ElCikmasi::_el);
    EXPECT_FALSE(ElCikmasi::_el->activeSelf());
}

TEST_F(PuzzleSceneReward, ThePlaceMarkersGoOnceTheWholeFigureShows) {
    Object* silhouette = e->Find("silhouette");
    ASSERT_NE(silhouette, nullptr);
    // Ten frames with the figure still hidden show that the markers do not vanish merely because
    // time passes.
    e->RunFrames(10);
    EXPECT_TRUE(silhouette->activeSelf()) << "shown while the pieces are laid";
    // Activating the figure is the only change made here, so the markers must react to it within
    // one frame, without any piece being snapped.
    pc->hayvan_butun->SetActive(true);
    e->RunFrames(1);
    EXPECT_FALSE(silhouette->activeSelf());
}

TEST_F(PuzzleSceneReward, BalloonsRiseFromBelowTheScreenAcrossItsWidth) {
    ASSERT_EQ(pc->balon_olusma_transforms.size(), 7u);
    ASSERT_EQ(pc->balon_olusma_transforms2.size(), 7u);
    // Starting values beyond any real position, so the first point replaces both.
    float left = 1e9f, right = -1e9f;
    for (auto* list : {&pc->balon_olusma_transforms, &pc->balon_olusma_transforms2})
        for (const auto& p : *list) {
            ASSERT_TRUE(p);
            Vec2 s = OnScreen(p->transform().position());
            EXPECT_LT(s.y, 0.0f) << p->name();  // below the bottom edge
            left = std::min(left, s.x);
            right = std::max(right, s.x);
        }
    // Across the whole width of this 16:9 screen, none outside it.
    EXPECT_LT(left, Screen::width() * 0.1f);
    // On a width of 1280 pixels the leftmost point has to fall between 0 and 128 and the rightmost
    // between 1152 and 1280.
    EXPECT_GT(right, Screen::width() * 0.9f);
    EXPECT_GT(left, 0.0f);
    EXPECT_LT(right, static_cast<float>(Screen::width()));

    ASSERT_EQ(pc->balonlar.size(), 7u);
    for (const Template& t : pc->balonlar) {
        SCOPED_TRACE(t.path());
        Object* b = Instantiate(t);
        ASSERT_NE(b, nullptr);
        EXPECT_FALSE(b->activeSelf());  // the sequence shows each copy
        auto* balon = b->GetComponent<Balon>();
        ASSERT_NE(balon, nullptr);
        ASSERT_NE(b->GetComponent<RandomGravity>(), nullptr);
        ASSERT_TRUE(b->GetComponent<SpriteRenderer>()->sprite);
        EXPECT_TRUE(balon->patlama.valid());
        EXPECT_TRUE(balon->patlama_particle.valid());
        ASSERT_FALSE(balon->yildizlar.empty());
        for (const Template& y : balon->yildizlar) EXPECT_TRUE(y.valid());
        Destroy(b);
    }
}

TEST_F(PuzzleSceneReward, TheStarCounterIsHiddenAndItsTargetAndLabelArePublished) {
    ASSERT_TRUE(pc->yildiz_canvas);
    ASSERT_TRUE(pc->ileri_button_canvas);
    EXPECT_FALSE(pc->yildiz_canvas->activeSelf());
    EXPECT_FALSE(pc->ileri_button_canvas->activeSelf());
    EXPECT_EQ(pc->yildiz_canvas->parent(), &camera->gameObject());

    ASSERT_TRUE(MainCameraComponents::yildizCountText);
    EXPECT_EQ(MainCameraComponents::yildizCountText->text(), "12");
    EXPECT_EQ(MainCameraComponents::yildizCountText->gameObject().tag(), "yildiz_count_text");
    // The stars fly to the counter's star in the top left corner, on the screen.
    Vec2 target = OnScreen(MainCameraComponents::yildizTargetPos);
    EXPECT_GT(target.x, 0.0f);
    EXPECT_LT(target.x, Screen::width() * 0.3f);
    EXPECT_GT(target.y, Screen::height() * 0.7f);
    EXPECT_LT(target.y, static_cast<float>(Screen::height()));

    // The canvas was hidden until now; the frame after activation gives its component the chance
    // to publish the static animator read next.
    pc->yildiz_canvas->SetActive(true);
    e->RunFrames(1);
    ASSERT_TRUE(YildizCanvas::anim);
    EXPECT_TRUE(YildizCanvas::anim->HasState(YildizCanvas::kBuyumeState));
    // No frame runs between this and the check, so setting the count must update the label
    // immediately.
    PlayerStats::YildizCount(13);
    EXPECT_EQ(MainCameraComponents::yildizCountText->text(), "13");
}

}  // namespace

// From 4:3 to 21:9 the pointing hand never touches the next button, and the star counter never
// the back button, both at the largest their beats make them.
TEST_F(PuzzleSceneReward, TheHandAndTheCounterKeepClearOfTheCornerButtonsOnEveryScreenShape) {
    struct Shape {
        int width, height;
    };
    // Scales a rectangle about its centre: x 10 and width 100 grown by 1.2 keep the centre at 60
    // and give x 0 and width 120.
    auto grown = [](Rect r, float by) {
        const Vec2 c = r.center();
        return Rect{c.x - r.width * by / 2, c.y - r.height * by / 2, r.width * by, r.height * by};
    };
    for (const Shape s : {Shape{1024, 768}, Shape{1280, 720}, Shape{2400, 1080}, Shape{2520, 1080}}) {
        SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height));
        Screen::SetSize(s.width, s.height);
        // The size is set before loading so that the scene is built for the new shape. Loading
        // replaces the old scene, so camera and pc have to be fetched again before OnScreen or any
        // canvas is used.
        e->LoadSceneAsync("aslan");
        e->RunFrames(2);
        camera = Camera::main();
        pc = camera->GetComponent<PuzzleComplete>();
        Object* end = pc->ileri_button_canvas.get();
        ASSERT_NE(end, nullptr);
        end->SetActive(true);
        // The button has an active flag of its own, apart from its canvas, so both are switched
        // on; the frame run below comes before any rectangle is read.
        end->FindDescendant("ileri")->SetActive(true);
        pc->yildiz_canvas->SetActive(true);
        e->RunFrames(1);
        // One percent of the screen height, 10.8 pixels at 1080, so merely not overlapping is not
        // enough.
        const float gap = 0.01f * static_cast<float>(s.height);

        const Rect next = grown(end->FindDescendant("ileri")->GetComponent<RectTransform>()->screenRect(), 1.2f);
        // The orthographic size is half the visible height in world units: with a size of 7.5, a
        // height of 720 pixels gives 48 pixels per unit.
        const float pixelsPerUnit = static_cast<float>(s.height) / (2 * camera->orthographicSize);
        const Vec2 hand = OnScreen(ElCikmasi::_el->transform().position());
        // Half of a 3.2-unit width enlarged by 1.18 is 1.888 units, about 91 pixels at 48 pixels
        // per unit.
        const float handHalf = 3.2f / 2 * 1.18f * pixelsPerUnit;
        EXPECT_LT(hand.x + handHalf + gap, next.x) << "the hand keeps left of the next button";

        const Rect back = e->Find("AnaSayfaButton")->GetComponent<RectTransform>()->screenRect();
        Object* counter = e->Find("yildiz_sayac");
        const Vec2 middle = counter->GetComponent<RectTransform>()->screenRect().center();
        const Rect star = e->Find("yildiz_ikon")->GetComponent<RectTransform>()->screenRect();
        // The star sits off the counter's middle, so the pulse also pushes it outwards: with the
        // middle at 200 and the star's left edge at 100, the edge reaches 200 - 130 = 70.
        const float starLeft = middle.x + (star.x - middle.x) * 1.3f;  // the pulse grows it about its middle
        EXPECT_GT(starLeft, back.xMax() + gap) << "the star keeps right of the back button";
    }
    // The size is held by Screen, not by the scene, so the last wide shape would otherwise stay
    // set after the loop.
    Screen::SetSize(1280, 720);
}
