/*
 * Drives the cut from a figure to finished pieces and holds no state between calls.
 * CutFigureInPlace plans on the untouched figure, lays it on its sticker, labels the pixels and
 * crops one picture per label, then adds centres and shadows. It works in the caller's image,
 * whose pixels change along the way; CutJigsaw runs the same cut on a copy. MakeStickered stops
 * after the laying.
 */
#include "game/jigsaw/JigsawCutter.h"

#include <algorithm>
#include <cmath>

#include "game/jigsaw/Division.h"
#include "game/jigsaw/PieceImages.h"

namespace yapboz {
namespace {

bool HoldsWholePicture(const engine::Image& figure) {
    return !figure.empty() && figure.rgba.size() >= static_cast<std::size_t>(figure.width) * figure.height * 4;
}

StickerOptions StickerOf(const JigsawOptions& options) {
    StickerOptions s = options.sticker;
    // Replaces whatever threshold the sticker options carry, so the sticker's shape and a piece's
    // opaque count share one limit. At least 1 keeps fully clear pixels from counting.
    s.opaqueAlpha = std::clamp(options.opaqueAlpha, 1, 255);
    return s;
}

}  // namespace

std::vector<JigsawPiece> CutFigureInPlace(engine::Image& figure, int columns, int rows, std::uint32_t seed,
                                          const JigsawOptions& options) {
    if (!HoldsWholePicture(figure)) return {};
    const StickerOptions stickerOptions = StickerOf(options);
    const Sticker sticker = PlanSticker(figure, stickerOptions);
    if (sticker.empty()) return {};
    const Sticker plan = HalvedSticker(sticker);
    const Division division = DivideSticker(plan, columns, rows);
    const std::vector<Knob> knobs = PlaceKnobs(plan, division, seed, options.knobs);
    // Laying changes the figure the plan was measured from, so it follows the planning; labelling
    // reads the laid picture's alpha, so it comes after.
    LayOnSticker(figure, sticker, stickerOptions);
    const std::vector<std::uint8_t> labels = LabelPixels(figure, division, knobs);
    std::vector<PieceImage> crops =
        CropPieces(figure, labels, division.count(), options.seamOverlap, std::clamp(options.opaqueAlpha, 1, 255));

    const float blurPixels = std::max(0.0f, options.shadowBlur) * static_cast<float>(std::max(figure.width, figure.height));
    const int scale = std::clamp(options.shadowScale, 1, 4);
    // The pass radius is in shadow pixels.
    const int passRadius = blurPixels > 0 ? std::max(1, static_cast<int>(std::lround(blurPixels / static_cast<float>(scale) / 3.0f))) : 0;
    std::vector<JigsawPiece> pieces;
    for (PieceImage& crop : crops) {
        // A piece left without pixels has an empty crop, so the result can be shorter than the
        // division.
        if (crop.image.empty()) continue;
        JigsawPiece p;
        p.image = std::move(crop.image);
        p.offsetX = crop.offsetX;
        p.offsetY = crop.offsetY;
        p.centerX = static_cast<float>(p.offsetX) + static_cast<float>(p.image.width) / 2.0f;
        p.centerY = static_cast<float>(p.offsetY) + static_cast<float>(p.image.height) / 2.0f;
        p.opaquePixels = crop.opaquePixels;
        p.shadow = MakeShadow(p.image, scale, passRadius, options.shadowOpacity);
        p.shadowScale = scale;
        // Back in figure pixels: a larger side of 1200 at blur 0.015 gives 18 pixels, at scale 2 a
        // pass radius of 3, so the offset is -18.
        p.shadowOffsetX = p.shadowOffsetY = -3 * passRadius * scale;
        pieces.push_back(std::move(p));
    }
    return pieces;
}

std::vector<JigsawPiece> CutJigsaw(const engine::Image& figure, int columns, int rows, std::uint32_t seed,
                                   const JigsawOptions& options) {
    if (!HoldsWholePicture(figure)) return {};
    engine::Image copy{figure.width, figure.height, figure.rgba, figure.bled};
    return CutFigureInPlace(copy, columns, rows, seed, options);
}

engine::Image MakeStickered(const engine::Image& figure, const JigsawOptions& options) {
    if (!HoldsWholePicture(figure)) return {};
    engine::Image copy{figure.width, figure.height, figure.rgba, figure.bled};
    const StickerOptions stickerOptions = StickerOf(options);
    LayOnSticker(copy, PlanSticker(copy, stickerOptions), stickerOptions);
    return copy;
}

}  // namespace yapboz
