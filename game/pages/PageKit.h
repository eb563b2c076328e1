#pragma once
// The small pieces every page is made of: a canvas, boxes anchored to the screen, pictures,
// label pairs (plain and Arabic), picture buttons and modal panels. Sizes are in canvas units of
// the 1920x1080 reference; the canvas follows the screen's height, so a page designed inside the
// 1440-wide 4:3 middle is whole on every landscape screen.
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"

namespace yapboz::pages {

// The reference canvas and its 4:3 middle, where everything a child needs must fit.
inline constexpr float kReferenceHeight = 1080;
inline constexpr float kSafeWidth = 1440;
// Touch targets for small fingers: at least this on the shorter side, this far apart.
inline constexpr float kMinTarget = 140;
inline constexpr float kMinGap = 24;
// Corner buttons (home, back, settings): their size and distance from the screen's edges.
inline constexpr float kCornerButton = 160;
inline constexpr float kCornerMargin = 28;

// Colours of the house.
inline constexpr engine::Color kInk{0.12f, 0.18f, 0.45f, 1};
inline constexpr engine::Color kWhite{1, 1, 1, 1};
inline constexpr engine::Color kCard{1, 1, 1, 1};         // buttons
inline constexpr engine::Color kPanel{1, 0.95f, 0.82f, 1}; // the card of a panel, under its white buttons
inline constexpr engine::Color kDim{0.05f, 0.08f, 0.2f, 0.55f};

// Named anchor points of the parent's rectangle.
namespace anchor {
inline constexpr engine::Vec2 kCentre{0.5f, 0.5f};
inline constexpr engine::Vec2 kTopLeft{0, 1};
inline constexpr engine::Vec2 kTopRight{1, 1};
inline constexpr engine::Vec2 kTop{0.5f, 1};
inline constexpr engine::Vec2 kBottom{0.5f, 0};
inline constexpr engine::Vec2 kLeft{0, 0.5f};
inline constexpr engine::Vec2 kRight{1, 0.5f};
}  // namespace anchor

// A screen-space canvas drawn through the main camera; higher orders draw on top.
engine::Object* MakeCanvas(const std::string& name, int sortingOrder);
// A box of `size` whose centre sits `offset` from an anchor point of the parent.
engine::Object* Box(const std::string& name, engine::Object* parent, engine::Vec2 anchorPoint, engine::Vec2 offset,
                    engine::Vec2 size);
// A box filling its parent, `inset` in from each edge.
engine::Object* Fill(const std::string& name, engine::Object* parent, float inset = 0);
// A box spanning a part of its parent, given as fractions of it (it grows and shrinks with it).
engine::Object* Span(const std::string& name, engine::Object* parent, engine::Vec2 from, engine::Vec2 to);

// A picture from the resources, or null (logged) when it cannot be read.
std::shared_ptr<engine::Sprite> Picture(const std::string& path);
// The button-sized copy (Pictures/Thumbs) of a figure of Pictures/Figures; empty when it has none.
std::string ThumbnailOf(const std::string& picture);
// How much of the pixel at (x, y) a rectangle of width x height with corners of `radius` covers,
// 0..1, from four by four samples: smooth edges for rounded cards and photos.
float RoundedCoverage(int x, int y, float width, float height, float radius);
// A white rounded rectangle that stretches without bending its corners; tint it with a colour.
std::shared_ptr<engine::Sprite> RoundedCard();
engine::UIImage* Paint(engine::Object* o, engine::Color color, bool rounded = true);
// A picture shown whole inside the box; it lets presses through to whatever holds it.
engine::UIImage* ShowPicture(engine::Object* o, const std::string& path);

// A label filling `o`.
engine::Text* Label(engine::Object* o, const std::string& text, float fontSize, engine::Color color = kInk);
// A label in both forms, side by side in the same box: the plain one named `name`, the Arabic
// rich-text one `name` + "_arapca" with the Arabic font, right to left.
struct LabelPair {
    engine::Text* plain = nullptr;
    engine::RichText* arapca = nullptr;
};
LabelPair Labels(const std::string& name, engine::Object* parent, engine::Vec2 anchorPoint, engine::Vec2 offset,
                 engine::Vec2 size, float fontSize, engine::Color color = kInk);

// A card-shaped button with a picture on it; pressing shrinks it and clicks.
engine::Button* PictureButton(const std::string& name, engine::Object* parent, engine::Vec2 anchorPoint,
                              engine::Vec2 offset, engine::Vec2 size, const std::string& picture,
                              engine::Color card = kCard);
// A round corner button with an icon (home, back, settings, close).
engine::Button* CornerButton(const std::string& name, engine::Object* parent, engine::Vec2 anchorPoint,
                             const std::string& icon);

// The settings panel's card; the parent gate opened from it has a card of the same size, so that
// none of the panel below (its close key) shows beside the gate's.
inline constexpr engine::Vec2 kSettingsCard{1240, 1000};

// A modal panel: a dimmed cover over the whole screen that keeps presses from what lies below,
// holding a card of `size` in the middle. Returns the panel (the cover); its card is "kart".
engine::Object* ModalPanel(const std::string& name, engine::Object* parent, engine::Vec2 size,
                           engine::Color card = kPanel);
engine::Object* CardOf(engine::Object* panel);

}  // namespace yapboz::pages
