/*
 * Builds a demonstration scene of sprites, text, buttons and particles, with its pictures painted
 * in code. Paint turns a shape test and a colour function into a sprite; the picture functions
 * supply those, and BuildWorld and BuildUi place the results. The scene builder creates the
 * director on the camera first, because BuildUi stores the status label and progress bar in it and
 * binds the button to its Tapped method. From then on Bursts releases particles on a timer, and
 * taps add their own. AddShowcaseCrowd is a separate entry that adds many sprites and physics
 * bodies.
 */
#include "samples/ShowcaseScene.h"

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/io/Resources.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"

namespace yapboz {
using namespace engine;

namespace {
constexpr int kSamples = 4;  // per axis, for smooth edges

struct Rgb {
    float r, g, b;
};

// A picture from a shape test and a colour, both over the unit square (y up), edges
// antialiased by supersampling so the alpha ramps the way a drawn picture's would.
std::shared_ptr<Sprite> Paint(int w, int h, float ppu, const std::function<bool(float, float)>& inside,
                              const std::function<Rgb(float, float)>& colour, const std::string& name) {
    auto img = std::make_shared<Image>(Image::blank(w, h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int hits = 0;
            // Samples sit at the centres of a 4 by 4 grid, at 0.125, 0.375, 0.625 and 0.875 of the
            // pixel. Image rows count downwards, so y is taken from 1 to give the shape tests a y
            // that points up.
            for (int sy = 0; sy < kSamples; ++sy)
                for (int sx = 0; sx < kSamples; ++sx)
                    if (inside((x + (sx + 0.5f) / kSamples) / w, 1 - (y + (sy + 0.5f) / kSamples) / h)) ++hits;
            if (!hits) continue;
            // Colour is asked for once, at the pixel's centre; just the coverage is supersampled.
            Rgb c = colour((x + 0.5f) / w, 1 - (y + 0.5f) / h);
            std::uint8_t* p = img->at(x, y);
            // Shading can pass 1: at the top of a piece's upper knob the light is 1.06, which
            // would take the yellow piece's red beyond a byte. The clamp keeps the conversion in
            // range.
            p[0] = static_cast<std::uint8_t>(std::clamp(c.r, 0.0f, 1.0f) * 255);
            p[1] = static_cast<std::uint8_t>(std::clamp(c.g, 0.0f, 1.0f) * 255);
            p[2] = static_cast<std::uint8_t>(std::clamp(c.b, 0.0f, 1.0f) * 255);
            // Coverage becomes alpha: 16 hits give 255, and 8 give 127 after integer division.
            p[3] = static_cast<std::uint8_t>(hits * 255 / (kSamples * kSamples));
        }
    return Sprite::Make(img, ppu, "showcase/" + name);
}

bool InCircle(float x, float y, float cx, float cy, float r) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r; }

// Finds the nearest point of the rectangle shrunk by r and asks whether it lies within r, which
// rounds the corners and leaves the sides straight. In the unit square with r = 0.3, the point
// (0.05, 0.05) is 0.35 from (0.3, 0.3) and falls outside, while (0.05, 0.5) is 0.25 from its
// nearest point and falls inside. The radius must not exceed half of either side, or std::clamp
// gets its limits in the wrong order.
bool InRoundedRect(float x, float y, float x0, float y0, float x1, float y1, float r) {
    float cx = std::clamp(x, x0 + r, x1 - r), cy = std::clamp(y, y0 + r, y1 - r);
    return x >= x0 && x <= x1 && y >= y0 && y <= y1 && InCircle(x, y, cx, cy, r);
}

// A jigsaw piece: knobs out at the top and right, a hole at the left.
std::shared_ptr<Sprite> Piece(Rgb base, const std::string& name) {
    auto inside = [](float x, float y) {
        bool body = InRoundedRect(x, y, 0.16f, 0.08f, 0.84f, 0.76f, 0.05f);
        bool knobs = InCircle(x, y, 0.5f, 0.83f, 0.12f) || InCircle(x, y, 0.91f, 0.42f, 0.12f);
        bool hole = InCircle(x, y, 0.23f, 0.42f, 0.12f);
        // The hole is taken away last, so it cuts through the body: its circle starts at x = 0.11,
        // beyond the body's left side at 0.16.
        return (body || knobs) && !hole;
    };
    auto colour = [base](float x, float y) {
        float light = 0.82f + 0.3f * (y - 0.3f * x);  // light from the upper left
        return Rgb{base.r * light, base.g * light, base.b * light};
    };
    return Paint(256, 256, 100, inside, colour, name);
}

// A fish facing right (so flipping shows).
std::shared_ptr<Sprite> Fish() {
    auto inside = [](float x, float y) {
        // Dividing by the half-axes turns the ellipse into a unit circle. The body spans x from
        // 0.17 to 0.93, so it overlaps the tail, which ends at 0.22, and no gap shows between
        // them.
        float ex = (x - 0.55f) / 0.38f, ey = (y - 0.5f) / 0.27f;
        bool body = ex * ex + ey * ey <= 1;
        bool tail = x >= 0.04f && x <= 0.22f && std::fabs(y - 0.5f) <= (0.22f - x) * 1.6f + 0.03f;
        return body || tail;
    };
    auto colour = [](float x, float y) {
        if (InCircle(x, y, 0.76f, 0.58f, 0.045f)) return Rgb{0.1f, 0.1f, 0.15f};
        // A stripe begins every 0.2 of the width and is 0.05 wide; the limits on x leave two, at
        // 0.4 and 0.6.
        if (std::fmod(x * 10.0f, 2.0f) < 0.5f && x > 0.3f && x < 0.7f) return Rgb{1.0f, 0.95f, 0.8f};
        return Rgb{1.0f, 0.5f, 0.1f};
    };
    return Paint(256, 160, 100, inside, colour, "fish");
}

std::shared_ptr<Sprite> Star() {
    // Five points: ten corners alternating between the outer and inner radius.
    std::vector<Vec2> corners;
    for (int i = 0; i < 10; ++i) {
        // The first corner points straight up and the others follow in steps of 36 degrees. Corner
        // 0 lands at (0.5, 0.98), a tip, and corner 1 is a notch at radius 0.2.
        float a = 3.14159265f / 2 + i * 3.14159265f / 5;
        float r = i % 2 == 0 ? 0.48f : 0.2f;
        corners.push_back({0.5f + r * std::cos(a), 0.5f + r * std::sin(a)});
    }
    auto inside = [corners](float x, float y) {
        bool in = false;
        // Even-odd test: each edge that a ray to the right crosses flips the answer, so an odd
        // number of crossings means inside. The index j trails i and starts at the last corner,
        // which closes the outline. A level edge fails the first comparison, so the division never
        // meets a zero height.
        for (std::size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
            const Vec2 &a = corners[i], &b = corners[j];
            if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) in = !in;
        }
        return in;
    };
    return Paint(64, 64, 64, inside, [](float, float) { return Rgb{1, 1, 1}; }, "star");
}

// Painted on the first call and shared by every panel, so a change to this sprite would show in
// all of them.
std::shared_ptr<Sprite> RoundedBox() {
    static std::shared_ptr<Sprite> box = Paint(
        96, 96, 100, [](float x, float y) { return InRoundedRect(x, y, 0, 0, 1, 1, 0.3f); },
        [](float, float) { return Rgb{1, 1, 1}; }, "rounded-box");
    // The curve takes 0.3 * 96 = 28.8 pixels, so a border of 32 holds it whole and leaves the
    // middle 32 to stretch.
    box->border = {32, 32, 32, 32};  // the corners' radius, kept when stretched
    return box;
}

// The position is local: with a parent it is measured in the parent's space, so the parent's scale
// and rotation apply to it.
Object* WorldSprite(const std::string& name, std::shared_ptr<Sprite> sprite, Vec2 at, int order, Object* parent = nullptr) {
    Object* o = Object::Create(name, parent);
    o->transform().localPosition(Vec3(at));
    auto* sr = o->AddComponent<SpriteRenderer>();
    sr->sprite = std::move(sprite);
    sr->sortingOrder = order;
    return o;
}

// Anchors are fractions of the parent. Where the two anchors differ on an axis, the size is added
// to the span between them, so a negative size there means an inset.
Object* UiObject(const std::string& name, Object* parent, Vec2 aMin, Vec2 aMax, Vec2 pivot, Vec2 pos, Vec2 size) {
    Object* o = Object::Create(name, parent);
    o->AddComponent<RectTransform>()->Set(aMin, aMax, pivot, pos, size);
    return o;
}

// Returns the image so a caller can go on with it, as the progress bar does for its fill and the
// badge for its raycast setting.
UIImage* Panel(Object* o, Color color) {
    auto* img = o->AddComponent<UIImage>();
    img->sprite = RoundedBox();
    img->type = ImageType::Sliced;
    img->color = color;
    return img;
}

// T picks the text component: plain Text by default, RichText for the script cards, which also set
// a font and a reading direction.
template <typename T = Text>
T* Label(Object* parent, const std::string& name, const std::string& text, float size, Color color,
         TextAlign align = TextAlign::Center) {
    // Fills the parent less 40 by 8, which leaves 20 at each side and 4 above and below.
    Object* o = UiObject(name, parent, {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {-40, -8});
    auto* t = o->AddComponent<T>();
    t->text(text);
    t->fontSize = size;
    t->color = color;
    t->alignment = align;
    return t;
}

Object* MakeCanvas(const std::string& name, int order) {
    Object* o = Object::Create(name);
    auto* c = o->AddComponent<Canvas>();
    c->renderMode = RenderMode::ScreenSpaceCamera;
    c->sortingOrder = order;
    return o;
}

void BuildWorld() {
    // The corner radius is a fraction of each axis, so on a 512 by 64 picture the corners become
    // ellipses about 102 pixels wide and 13 high.
    WorldSprite("ground", Paint(512, 64, 100, [](float x, float y) { return InRoundedRect(x, y, 0, 0, 1, 1, 0.2f); },
                                [](float, float y) { return Rgb{0.35f + 0.2f * y, 0.7f + 0.15f * y, 0.3f}; }, "ground"),
                {0, -4.6f}, -10)
        ->transform()
        .localScale({4.0f, 1.5f, 1});
    WorldSprite("piece-red", Piece({0.95f, 0.3f, 0.3f}, "piece-red"), {-5.6f, 1.6f}, 0);
    WorldSprite("piece-yellow", Piece({1.0f, 0.85f, 0.2f}, "piece-yellow"), {-4.5f, 0.8f}, 2);
    WorldSprite("piece-blue", Piece({0.3f, 0.55f, 1.0f}, "piece-blue"), {-3.4f, 1.5f}, 1);
    WorldSprite("piece-turned", Piece({0.45f, 0.85f, 0.4f}, "piece-green"), {-1.2f, 1.9f}, 0)->transform().localRotation(30);

    Object* group = Object::Create("group");
    group->transform().localPosition({-4.8f, -1.2f, 0});
    group->transform().localScale({0.6f, 0.6f, 1});
    group->transform().localRotation(-15);
    // The group's scale of 0.6 brings this offset of 1.4 down to 0.84 from the group's centre, and
    // its rotation tilts both pieces together.
    WorldSprite("group-left", Piece({0.7f, 0.4f, 0.95f}, "piece-purple"), {-1.4f, 0}, 0, group);
    WorldSprite("group-right", Piece({0.2f, 0.8f, 0.8f}, "piece-teal"), {1.4f, 0}, 0, group);

    // One sprite serves three fish: as painted, turned by the renderer's flipX, and turned by a
    // negative x scale.
    auto fish = Fish();
    WorldSprite("fish", fish, {2.4f, 2.1f}, 3)->transform().localScale({0.85f, 0.85f, 1});
    Object* flipped = WorldSprite("fish-flipped", fish, {2.4f, 0.8f}, 3);
    flipped->transform().localScale({0.85f, 0.85f, 1});
    flipped->GetComponent<SpriteRenderer>()->flipX = true;
    Object* mirrored = WorldSprite("fish-mirrored", fish, {2.4f, -0.5f}, 3);
    mirrored->transform().localScale({-0.85f, 0.85f, 1});
    mirrored->GetComponent<SpriteRenderer>()->color = {1, 1, 1, 0.55f};  // see-through
}

void BuildUi(ShowcaseScene& director) {
    const Color ink{0.1f, 0.15f, 0.35f, 1};
    Object* canvas = MakeCanvas("canvas", 0);
    Object* bar = UiObject("top-bar", canvas, {0, 1}, {1, 1}, {0.5f, 1}, {0, -12}, {-24, 130});
    Panel(bar, {1, 1, 1, 0.6f});
    auto* title = Label(bar, "title", "Aferin! Çok güzel", 66, ink, TextAlign::Left);
    title->outlineWidth = 3;
    title->outlineColor = {1, 1, 1, 1};

    // One card per script, down the right side.
    struct Row {
        const char* name;
        const char* caption;
        const char* text;
        const char* font;
        bool rtl;
    };
    const Row rows[] = {{"arabic", "ar", "أحسنت", "Fonts/ArapcaFontAsset", true},
                        {"hindi", "hi", "शाबाश", "Fonts/HintceFontAsset", false},
                        {"chinese", "zh", "更多拼图", "Fonts/CinceAsset", false}};
    // The cards sit at 190, 20 and -150; a step of 170 with a height of 140 leaves 30 between
    // them.
    float y = 190;
    for (const Row& r : rows) {
        Object* card = UiObject(std::string(r.name) + "-card", canvas, {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-40, y}, {440, 140});
        Panel(card, {1, 1, 1, 0.88f});
        auto* caption = Label(card, std::string(r.name) + "-caption", r.caption, 36, {0.45f, 0.45f, 0.5f, 1}, TextAlign::Left);
        caption->verticalAlignment = VerticalAlign::Top;
        auto* label = Label<RichText>(card, r.name, r.text, 78, ink);
        label->font(Resources::LoadFont(r.font));
        label->isRightToLeftText(r.rtl);
        y -= 170;
    }

    Object* paragraph = UiObject("paragraph", canvas, {0, 0}, {0, 0}, {0, 0}, {40, 120}, {500, 170});
    Panel(paragraph, {1, 1, 1, 0.75f});
    auto* words = Label(paragraph, "paragraph-text", "Parçaları yerine sürükle, resmi tamamla ve balonları patlat!", 42, ink,
                        TextAlign::Left);
    words->verticalAlignment = VerticalAlign::Middle;

    auto* status = Label(UiObject("status-box", canvas, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 335}, {900, 90}), "status",
                         "Düğmeye dokun", 56, ink);
    status->outlineWidth = 2;
    status->outlineColor = {1, 1, 1, 0.9f};
    director.status = status;

    Object* button = UiObject("button", canvas, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {-220, 190}, {380, 130});
    Panel(button, {0.25f, 0.7f, 0.3f, 1});
    // The handler holds the director by reference, so the director must live as long as the button
    // does. The scene builder puts both in the same scene.
    button->AddComponent<Button>()->AddClick([&director] { director.Tapped(); });
    auto* caption = Label(button, "button-caption", "Dokun!", 60, {1, 1, 1, 1});
    caption->outlineWidth = 2;
    caption->outlineColor = {0.1f, 0.3f, 0.1f, 1};

    Object* off = UiObject("disabled-button", canvas, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {220, 190}, {380, 130});
    Panel(off, {0.3f, 0.5f, 0.95f, 1});
    auto* offButton = off->AddComponent<Button>();
    offButton->interactable = false;
    // Bound to the same handler as the working button, so a tap that reached this one would show
    // in the counter.
    offButton->AddClick([&director] { director.Tapped(); });
    Label(off, "disabled-caption", "Kapalı", 60, {1, 1, 1, 1});

    Object* bar2 = UiObject("progress", canvas, {0, 0}, {1, 0}, {0.5f, 0}, {0, 50}, {-1300, 44});
    Panel(bar2, {0.2f, 0.25f, 0.35f, 0.5f});
    // The left pivot with an offset of 6 and a size 12 smaller than the bar leaves a margin of 6
    // all round.
    Object* fill = UiObject("progress-fill", bar2, {0, 0}, {1, 1}, {0, 0.5f}, {6, 0}, {-12, -12});
    auto* fillImage = Panel(fill, {1.0f, 0.6f, 0.15f, 1});
    auto* progress = bar2->AddComponent<ProgressBar>();
    progress->fillImage = fillImage;
    progress->value(0.25f);
    director.progress = progress;

    // A second canvas above the first: its badge covers the top bar's corner.
    Object* top = MakeCanvas("badge-canvas", 5);
    Object* badge = UiObject("badge", top, {1, 1}, {1, 1}, {1, 1}, {-30, -40}, {230, 100});
    Panel(badge, {1.0f, 0.45f, 0.2f, 1})->raycastTarget = false;
    badge->transform().localRotation(-8);
    auto* yeni = Label(badge, "badge-text", "Yeni!", 56, {1, 1, 1, 1});
    yeni->outlineWidth = 2;
    yeni->outlineColor = {0.5f, 0.15f, 0.0f, 1};
}
}  // namespace

void ShowcaseScene::Start() { StartCoroutine(Bursts()); }

void ShowcaseScene::Tapped() {
    ++taps_;
    if (Text* t = status.get()) t->text("Dokunuldu: " + std::to_string(taps_));
    // The bar steps through 0.5, 0.75 and 1, then starts over at 0.25. Quarters are exact in
    // binary floating point, so the comparison with 1 needs no tolerance.
    if (ProgressBar* p = progress.get()) p->value(p->value() >= 1 ? 0.25f : p->value() + 0.25f);
    if (Text* t = status.get()) Burst(t->transform().position().xy(), 40);
}

void ShowcaseScene::Burst(Vec2 at, int count) {
    // Painted at the first burst and kept for later ones; a random draw below decides whether a
    // burst uses it or has no sprite.
    static std::shared_ptr<Sprite> star = Star();
    Object* o = Object::Create("burst");
    o->transform().position(Vec3(at));
    auto* b = o->AddComponent<ParticleBurst>();
    b->count = count;
    b->sprite = Random::Range(0, 2) == 0 ? star : nullptr;
    b->colors = {{1, 0.85f, 0.2f, 1}, {1, 0.4f, 0.5f, 1}, {0.4f, 0.8f, 1, 1}, {0.6f, 1, 0.5f, 1}};
}

// The first burst comes before any wait, and the loop has no exit of its own.
Routine ShowcaseScene::Bursts() {
    for (;;) {
        Burst({Random::Range(-3.0f, 3.0f), Random::Range(1.0f, 3.0f)}, 30);
        co_await WaitForSeconds(burstEvery);
    }
}

void RegisterShowcaseScene(Engine& engine) {
    engine.RegisterScene("ui_showcase", [] {
        Object* cam = Object::Create("Main Camera");
        cam->tag("MainCamera");
        auto* camera = cam->AddComponent<Camera>();
        // Half the height of the view, which therefore runs from -5 to 5 and has the ground, at
        // -4.6, along its lower edge.
        camera->orthographicSize = 5;
        camera->backgroundColor = {0.62f, 0.84f, 0.96f, 1};
        auto* director = cam->AddComponent<ShowcaseScene>();
        BuildWorld();
        BuildUi(*director);
    });
}

// Everything in the crowd shares one painted piece. A count of zero skips its loop, but the floor
// is created regardless.
void AddShowcaseCrowd(int sprites, int bodies) {
    auto piece = Piece({0.9f, 0.6f, 0.9f}, "crowd");
    for (int i = 0; i < sprites; ++i) {
        Object* o = WorldSprite("crowd", piece, {Random::Range(-8.0f, 8.0f), Random::Range(-4.0f, 4.0f)}, Random::Range(-3, 4));
        o->transform().localScale({0.4f, 0.4f, 1});
        o->transform().localRotation(Random::Range(0.0f, 360.0f));
    }
    Object* floor = Object::Create("crowd-floor");
    floor->transform().localPosition({0, -5.5f, 0});
    // One unit high around y = -5.5, the floor has its top at -5, level with the bottom of the
    // view. It reaches 20 to either side, well past the bodies, which start within 7 of the middle
    // and at y = 0 or higher.
    floor->AddComponent<BoxCollider2D>()->size({40, 1});
    floor->AddComponent<Rigidbody2D>()->bodyType = RigidbodyType2D::Static;
    for (int i = 0; i < bodies; ++i) {
        Object* o = WorldSprite("crowd-body", piece, {Random::Range(-7.0f, 7.0f), Random::Range(0.0f, 6.0f)}, 4);
        o->transform().localScale({0.5f, 0.5f, 1});
        o->AddComponent<BoxCollider2D>();
        o->AddComponent<Rigidbody2D>();
    }
}

}  // namespace yapboz
