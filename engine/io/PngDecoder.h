#pragma once
// PNG files decoded by libpng straight into a picture's pixels.
#include <cstdint>
#include <vector>

#include "engine/io/Image.h"

namespace engine {

// Whether the bytes begin with the PNG signature.
bool IsPng(const std::vector<std::uint8_t>& bytes);
// Every kind of PNG as 8-bit straight RGBA: palettes and greys expanded, transparency (tRNS) into
// alpha, 16-bit samples cut to their high byte, no gamma conversion (the samples as stored).
// Empty when the file is damaged or its header does not give the size the caller checked
// (width x height): that size is what gets allocated.
Image DecodePng(const std::vector<std::uint8_t>& bytes, int width, int height);
// A palette PNG that is not interlaced (every figure), of width x height, decoded halved as
// Halved would halve it, two rows of indices at a time: the whole picture is never made. Empty
// for any other kind, a damaged file, or a side under 2.
Image DecodePngHalved(const std::vector<std::uint8_t>& bytes, int width, int height);

}  // namespace engine
