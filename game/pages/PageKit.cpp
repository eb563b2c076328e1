/*
 * Creates the plain objects that pages are put together from, or puts a drawing component on an
 * object that exists, and hands back what the caller still has to set up. The larger helpers stack
 * the small ones: a picture button is a painted box holding an inset picture, a corner button is a
 * picture button with a computed offset, and a modal panel is a painted cover with a painted box
 * in its middle. CardOf finds that inner box again by its name, so it and ModalPanel must agree on
 * the name.
 */
#include "game/pages/PageKit.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/io/Resources.h"
#include "engine/ui/Canvas.h"
#include "game/navigation/ButonSesi.h"
#include "game/catalogue/Catalogue.h"

namespace yapboz::pages {
using namespace engine;

Object* MakeCanvas(const std::string& name, int sortingOrder) {
    Object* o = Object::Create(name);
    auto* canvas = o->AddComponent<Canvas>();
    canvas->renderMode = RenderMode::ScreenSpaceCamera;
    canvas->sortingOrder = sortingOrder;
    return o;
}

Object* Box(const std::string& name, Object* parent, Vec2 anchorPoint, Vec2 offset, Vec2 size) {
    Object* o = Object::Create(name, parent);
    o->AddComponent<RectTransform>()->Set(anchorPoint, anchorPoint, anchor::kCentre, offset, size);
    return o;
}

Object* Fill(const std::string& name, Object* parent, float inset) {
    Object* o = Object::Create(name, parent);
    // With the anchors on opposite corners the size is added to the parent's, so it is negative
    // here: an inset of 15 gives -30, and a parent 150 high holds a box 120 high.
    o->AddComponent<RectTransform>()->Set({0, 0}, {1, 1}, anchor::kCentre, {}, {-2 * inset, -2 * inset});
    return o;
}

Object* Span(const std::string& name, Object* parent, Vec2 from, Vec2 to) {
    Object* o = Object::Create(name, parent);
    o->AddComponent<RectTransform>()->Set(from, to, anchor::kCentre, {}, {});
    return o;
}

std::shared_ptr<Sprite> Picture(const std::string& path) {
    auto image = Resources::LoadPicture(path);
    if (!image || image->empty()) {
        Log::Warning("page: no picture at '" + path + "'");
        return nullptr;
    }
    return Sprite::Make(image, static_cast<float>(std::max(image->width, image->height)), path);
}

std::string ThumbnailOf(const std::string& picture) {
    const std::string thumb = FigureIn(picture, "Pictures/Thumbs");
    // The path alone proves nothing, so the file is looked up too; a figure without a thumbnail
    // gives an empty string rather than a path that fails to load later.
    return !thumb.empty() && Resources::Resolve(thumb, {".png"}) ? thumb : std::string();
}

float RoundedCoverage(int x, int y, float width, float height, float radius) {
    constexpr int kSamples = 4;
    int hits = 0;
    for (int sy = 0; sy < kSamples; ++sy)
        for (int sx = 0; sx < kSamples; ++sx) {
            const float px = x + (sx + 0.5f) / kSamples, py = y + (sy + 0.5f) / kSamples;
            // Moves the sample to the nearest point of the rectangle shrunk by the radius; the
            // sample is covered when that point is within the radius. For a 96 square with radius
            // 34, the sample (0.125, 0.125) goes to (34, 34), about 48 away, and is outside, while
            // (48, 0.125) is 33.875 away and inside. The radius may be at most half the shorter
            // side, or the limits of the clamp would cross.
            const float cx = std::clamp(px, radius, width - radius), cy = std::clamp(py, radius, height - radius);
            if ((px - cx) * (px - cx) + (py - cy) * (py - cy) <= radius * radius) ++hits;
        }
    return static_cast<float>(hits) / (kSamples * kSamples);
}

std::shared_ptr<Sprite> RoundedCard() {
    // Drawn on the first call and shared from then on, so a change made to the returned sprite
    // would show on every card that uses it.
    static const std::shared_ptr<Sprite> card = [] {
        constexpr int kSize = 96;
        constexpr float kRadius = 34;
        auto img = std::make_shared<Image>(Image::blank(kSize, kSize));
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                std::uint8_t* p = img->at(x, y);
                p[0] = p[1] = p[2] = 255;
                p[3] = static_cast<std::uint8_t>(RoundedCoverage(x, y, kSize, kSize, kRadius) * 255);
            }
        auto s = Sprite::Make(img, 100, "pages/rounded-card");
        // The border is wider than the radius of 34, so the curves lie wholly in the corners that
        // keep their shape; the 24 pixels left in the middle are what stretches.
        s->border = {36, 36, 36, 36};
        return s;
    }();
    return card;
}

UIImage* Paint(Object* o, Color color, bool rounded) {
    auto* img = o->AddComponent<UIImage>();
    if (rounded) {
        img->sprite = RoundedCard();
        img->type = ImageType::Sliced;
    }
    img->color = color;
    return img;
}

UIImage* ShowPicture(Object* o, const std::string& path) {
    auto* img = o->AddComponent<UIImage>();
    img->sprite = path.empty() ? nullptr : Picture(path);  // empty: a picture made in memory comes later
    img->preserveAspect = true;
    img->raycastTarget = false;
    return img;
}

Text* Label(Object* o, const std::string& text, float fontSize, Color color) {
    auto* t = o->AddComponent<Text>();
    t->text(text);
    t->fontSize = fontSize;
    t->color = color;
    return t;
}

LabelPair Labels(const std::string& name, Object* parent, Vec2 anchorPoint, Vec2 offset, Vec2 size, float fontSize,
                 Color color) {
    LabelPair pair;
    pair.plain = Label(Box(name, parent, anchorPoint, offset, size), "", fontSize, color);
    Object* ar = Box(name + "_arapca", parent, anchorPoint, offset, size);
    pair.arapca = ar->AddComponent<RichText>();
    pair.arapca->fontSize = fontSize;
    pair.arapca->color = color;
    pair.arapca->font(Resources::LoadFont("Fonts/ArapcaFontAsset"));
    pair.arapca->isRightToLeftText(true);
    // Both labels lie in the same box, so the Arabic one starts hidden to keep them from being
    // drawn over each other.
    ar->SetActive(false);
    return pair;
}

Button* PictureButton(const std::string& name, Object* parent, Vec2 anchorPoint, Vec2 offset, Vec2 size,
                      const std::string& picture, Color card) {
    Object* o = Box(name, parent, anchorPoint, offset, size);
    Paint(o, card);
    auto* button = o->AddComponent<Button>();
    o->AddComponent<TiklamaSesi>();
    // A tenth of the shorter side on every edge: a button of 200x150 gets 15, which leaves 170x120
    // for the picture.
    const float inset = std::min(size.x, size.y) * 0.1f;
    ShowPicture(Fill("resim", o, inset), picture);
    return button;
}

Button* CornerButton(const std::string& name, Object* parent, Vec2 anchorPoint, const std::string& icon) {
    const float d = kCornerMargin + kCornerButton / 2;
    // Moves the centre inward from whichever edge the anchor lies on: d is 28 + 80 = 108, so the
    // top left anchor (0, 1) gives (108, -108), and an anchor of 0.5 gives no shift on that axis.
    auto side = [d](float a) { return a <= 0 ? d : a >= 1 ? -d : 0.0f; };
    const Vec2 offset{side(anchorPoint.x), side(anchorPoint.y)};
    return PictureButton(name, parent, anchorPoint, offset, {kCornerButton, kCornerButton}, icon);
}

Object* ModalPanel(const std::string& name, Object* parent, Vec2 size, Color card) {
    Object* panel = Fill(name, parent);
    Paint(panel, kDim, false);  // the cover takes the presses meant for what lies below
    Paint(Box("kart", panel, anchor::kCentre, {}, size), card);
    return panel;
}

Object* CardOf(Object* panel) { return panel ? panel->FindDescendant("kart") : nullptr; }

}  // namespace yapboz::pages
