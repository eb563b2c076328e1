#pragma once
// Text labels. Text is the plain label; RichText takes a font asset and can run right to left
// (Arabic). Drawing lives in the render back end; these hold what is shown.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/io/Resources.h"

namespace engine {

enum class TextAlign { Left, Center, Right };

class Text : public Component {
public:
    const std::string& text() const { return text_; }
    void text(std::string value) { text_ = std::move(value); ++revision_; }
    float fontSize = 48;
    Color color{0.1f, 0.1f, 0.1f, 1};
    TextAlign alignment = TextAlign::Center;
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
