#pragma once
// Text labels. Text is the plain label; RichText takes a font asset and can run right to left
// (Arabic). Drawing lives in the render back end; these hold what is shown.
// On a canvas a label lays itself out inside its RectTransform's rectangle (fontSize in canvas
// units); off a canvas it is drawn in the world at its position, fontSize 100 being one world unit.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/io/Resources.h"

namespace engine {

enum class TextAlign { Left, Center, Right };
enum class VerticalAlign { Top, Middle, Bottom };

class Text : public Component {
public:
    const std::string& text() const { return text_; }
    void text(std::string value) { text_ = std::move(value); ++revision_; }
    float fontSize = 48;
    Color color{0.1f, 0.1f, 0.1f, 1};
    TextAlign alignment = TextAlign::Center;
    VerticalAlign verticalAlignment = VerticalAlign::Middle;
    bool wordWrap = true;             // breaks lines to fit the rectangle's width
    float outlineWidth = 0;           // in reference pixels, as fontSize; 0 draws no outline
    Color outlineColor{0, 0, 0, 1};
    bool raycastTarget = false;       // whether it stops pointer presses (a button's caption need not)
    int sortingOrder = 0;             // among world sprites, for a label off a canvas
    // Bumped on every change, so renderers re-render only what changed.
    std::uint64_t revision() const { return revision_; }

protected:
    std::string text_;
    std::uint64_t revision_ = 0;
};

class RichText : public Text {
public:
    std::shared_ptr<FontAsset> font() const { return font_; }
    void font(std::shared_ptr<FontAsset> f) { font_ = std::move(f); ++revision_; }
    bool isRightToLeftText() const { return rtl_; }
    void isRightToLeftText(bool v) { rtl_ = v; ++revision_; }

private:
    std::shared_ptr<FontAsset> font_;
    bool rtl_ = false;
};

}  // namespace engine
