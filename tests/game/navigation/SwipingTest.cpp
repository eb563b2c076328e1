#include "game/navigation/Swiping.h"

#include "engine/ui/Canvas.h"
#include "tests/game/navigation/NavigationFixture.h"

using namespace engine;
using yapboz::Swiping;

namespace {

class Strip : public navigationtest::NavigationTest {
protected:
    // A strip of `pages` pages `mesafe` apart, sliding at `hiz`.
    Swiping* Make(int pages, float mesafe, float hiz) {
        Start();
        Object* canvas = Object::Create("canvas");
        canvas->AddComponent<Canvas>();
        Object* strip = Object::Create("strip", canvas);
        auto* rect = strip->AddComponent<RectTransform>();
        rect->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 20}, {100, 100});
        auto* s = canvas->AddComponent<Swiping>();
        s->sayfa_sayisi = pages;
        s->suanki_sayfa = 1;
        s->mesafe = mesafe;
        s->hiz = hiz;
        s->rect = rect;
        e->Frame(navigationtest::kFrame);
        return s;
    }
    // Frames until the slide is over; how many it took.
    int SlideToEnd(Swiping* s) {
        int frames = 0;
        while (s->is_swiping && frames < 100000) {
            e->Frame(navigationtest::kFrame);
            ++frames;
        }
        return frames;
    }
    static Vec2 At(Swiping* s) { return s->rect->anchoredPosition(); }
};

}  // namespace

TEST_F(Strip, StepsOnePageAtATimeAndStopsAtTheEnds) {
    Swiping* s = Make(3, 2600, 6500);
    s->SwipeGeri();
    EXPECT_FALSE(s->is_swiping) << "no page before the first";
    EXPECT_EQ(s->suanki_sayfa, 1);
    for (int press = 1; press <= 3; ++press) {
        s->SwipeIleri();
        SlideToEnd(s);
    }
    EXPECT_EQ(s->suanki_sayfa, 3);
    EXPECT_EQ(At(s).x, 10 - 2 * 2600.0f) << "two slides of exactly one page each";
    EXPECT_EQ(At(s).y, 20);
    s->SwipeGeri();
    SlideToEnd(s);
    EXPECT_EQ(s->suanki_sayfa, 2);
    EXPECT_EQ(At(s).x, 10 - 2600.0f);
}

TEST_F(Strip, IgnoresRequestsWhileSliding) {
    Swiping* s = Make(3, 100, 50);
    s->SwipeIleri();
    e->RunFrames(10);
    s->SwipeIleri();
    s->SwipeGeri();
    EXPECT_EQ(s->suanki_sayfa, 2);
    SlideToEnd(s);
    EXPECT_EQ(At(s).x, 10 - 100.0f) << "the target was fixed at the first request";
}

TEST_F(Strip, ASlideLandsExactlyAndItsSequenceEndsOneFrameLater) {
    Swiping* s = Make(2, 100, 10);
    s->SwipeIleri();
    const int frames = SlideToEnd(s);
    // 100 units at 10 per second in 1/60 s frames: 600 steps, the first within the request.
    EXPECT_NEAR(frames, 599, 1);
    EXPECT_EQ(At(s).x, -90.0f);
    // The sequence waits one more frame before it ends: a new request right away still works.
    s->SwipeGeri();
    EXPECT_TRUE(s->is_swiping);
    SlideToEnd(s);
    EXPECT_EQ(At(s).x, 10.0f);
    EXPECT_EQ(s->suanki_sayfa, 1);
}
