#include "engine/io/PngDecoder.h"

#include <png.h>

#include <cstddef>
#include <cstring>

#include "engine/io/PngMemory.h"

namespace engine {
namespace {
using png_memory::OnError;
using png_memory::OnWarning;
using png_memory::ReadBytes;
using PngSource = png_memory::Source;

// The steps that call into libpng, each in its own frame that calls setjmp: an error jumps back
// into it from deep inside libpng, so nothing in these frames may need a destructor run.

// The header, and the transforms that give 8-bit RGBA whatever the kind: palettes to colours,
// greys below 8 bits to 8, a tRNS chunk to alpha, 16 bits to their high byte, greys to colours
// and an opaque alpha where there is none. No gamma: the samples stay as stored. A palette
// picture that is not interlaced (every figure) is left as indices, one a byte, for ReadPaletteRows.
bool ReadPngHeader(png_structp png, png_infop info, bool& indices) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_read_info(png, info);
    indices = png_get_color_type(png, info) == PNG_COLOR_TYPE_PALETTE &&
              png_get_interlace_type(png, info) == PNG_INTERLACE_NONE;
    if (indices) {
        png_set_packing(png);
    } else {
        png_set_expand(png);
        png_set_strip_16(png);
        png_set_gray_to_rgb(png);
        png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
        png_set_interlace_handling(png);
    }
    png_read_update_info(png, info);
    return true;
}

// An interlaced picture's passes each fill in part of every row: the whole picture at once.
bool ReadInterlacedPng(png_structp png, png_bytepp rows) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_read_image(png, rows);
    return true;
}

// Row by row through a buffer that stays in the cache, appended to pixels that were reserved but
// never zero-filled: each pixel of the picture is written once.
bool ReadPngRows(png_structp png, png_bytep row, std::size_t rowBytes, png_uint_32 height, std::vector<std::uint8_t>& pixels) {
    if (setjmp(png_jmpbuf(png))) return false;
    for (png_uint_32 y = 0; y < height; ++y) {
        png_read_row(png, row, nullptr);
        pixels.insert(pixels.end(), row, row + rowBytes);
    }
    return true;
}

// The RGBA of each of the 256 indices a byte can hold.
using PaletteColours = std::uint8_t[256][4];

// A palette picture's rows of indices, each looked up whole pixels at a time (libpng's own
// expansion goes byte by byte, backwards), then appended as ReadPngRows does.
bool ReadPaletteRows(png_structp png, png_bytep indices, png_bytep row, png_uint_32 width, png_uint_32 height,
                     const PaletteColours& colours, std::vector<std::uint8_t>& pixels) {
    if (setjmp(png_jmpbuf(png))) return false;
    for (png_uint_32 y = 0; y < height; ++y) {
        png_read_row(png, indices, nullptr);
        for (png_uint_32 x = 0; x < width; ++x) std::memcpy(row + 4 * static_cast<std::size_t>(x), colours[indices[x]], 4);
        pixels.insert(pixels.end(), row, row + 4 * static_cast<std::size_t>(width));
    }
    return true;
}

// As libpng expands a palette: each entry's colour with its alpha from the tRNS chunk, opaque past
// the chunk's end, and an index past the palette's end opaque black.
void FillPaletteColours(png_structp png, png_infop info, PaletteColours& colours) {
    png_colorp palette = nullptr;
    int entries = 0;
    if (png_get_PLTE(png, info, &palette, &entries) == 0) entries = 0;
    png_bytep alphas = nullptr;
    int alphaCount = 0;
    if (png_get_tRNS(png, info, &alphas, &alphaCount, nullptr) == 0 || !alphas) alphaCount = 0;
    for (int i = 0; i < 256; ++i) {
        std::uint8_t* c = colours[i];
        if (i < entries) {
            c[0] = palette[i].red;
            c[1] = palette[i].green;
            c[2] = palette[i].blue;
        } else {
            c[0] = c[1] = c[2] = 0;
        }
        c[3] = i < alphaCount ? alphas[i] : 255;
    }
}

class PngReader {
public:
    PngReader() {
        png_ = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, OnError, OnWarning);
        if (png_) info_ = png_create_info_struct(png_);
    }
    ~PngReader() { png_destroy_read_struct(&png_, info_ ? &info_ : nullptr, nullptr); }
    PngReader(const PngReader&) = delete;
    PngReader& operator=(const PngReader&) = delete;
    png_structp png() const { return png_; }
    png_infop info() const { return info_; }

private:
    png_structp png_ = nullptr;
    png_infop info_ = nullptr;
};

}  // namespace

bool IsPng(const std::vector<std::uint8_t>& bytes) {
    return bytes.size() >= 8 && png_sig_cmp(bytes.data(), 0, 8) == 0;
}

Image DecodePng(const std::vector<std::uint8_t>& bytes, int width, int height) {
    if (!IsPng(bytes) || width <= 0 || height <= 0) return {};
    PngReader reader;
    png_structp png = reader.png();
    png_infop info = reader.info();
    if (!png || !info) return {};
    PngSource source{bytes.data(), bytes.size(), 0};
    png_set_read_fn(png, &source, ReadBytes);
    bool indices = false;
    if (!ReadPngHeader(png, info, indices)) return {};
    // The decoder must agree with the header that was checked, and give what was asked for.
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    const std::size_t total = rowBytes * static_cast<std::size_t>(height);
    if (png_get_image_width(png, info) != static_cast<png_uint_32>(width) ||
        png_get_image_height(png, info) != static_cast<png_uint_32>(height) || png_get_bit_depth(png, info) != 8 ||
        png_get_channels(png, info) != (indices ? 1 : 4) || png_get_rowbytes(png, info) != (indices ? rowBytes / 4 : rowBytes))
        return {};
    Image out;
    if (indices) {
        PaletteColours colours;
        FillPaletteColours(png, info, colours);
        std::vector<std::uint8_t> buffers(rowBytes / 4 + rowBytes);
        out.rgba.reserve(total);
        if (!ReadPaletteRows(png, buffers.data(), buffers.data() + rowBytes / 4, static_cast<png_uint_32>(width),
                             static_cast<png_uint_32>(height), colours, out.rgba))
            return {};
    } else if (png_get_interlace_type(png, info) == PNG_INTERLACE_NONE) {
        std::vector<std::uint8_t> row(rowBytes);
        out.rgba.reserve(total);
        if (!ReadPngRows(png, row.data(), rowBytes, static_cast<png_uint_32>(height), out.rgba)) return {};
    } else {
        out.rgba.resize(total);
        std::vector<png_bytep> rows(static_cast<std::size_t>(height));
        for (std::size_t y = 0; y < rows.size(); ++y) rows[y] = out.rgba.data() + y * rowBytes;
        if (!ReadInterlacedPng(png, rows.data())) return {};
    }
    out.width = width;
    out.height = height;
    return out;
}

}  // namespace engine
