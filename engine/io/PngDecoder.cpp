#include "engine/io/PngDecoder.h"

#include <png.h>

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <memory>

#if defined(YAPBOZ_LIBDEFLATE)
#include <libdeflate.h>
#endif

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

// Rows of palette indices (the picture's pixels, or two rows at a time into their 2x2 means)
// appended to pixels reserved for them.
void AppendColours(const png_byte* indices, png_uint_32 width, const PaletteColours& colours, png_bytep row,
                   std::vector<std::uint8_t>& pixels) {
    for (png_uint_32 x = 0; x < width; ++x) std::memcpy(row + 4 * static_cast<std::size_t>(x), colours[indices[x]], 4);
    pixels.insert(pixels.end(), row, row + 4 * static_cast<std::size_t>(width));
}

void AppendHalvedColours(const png_byte* top, const png_byte* bottom, png_uint_32 width, const PaletteHalving& halving,
                         png_bytep row, std::vector<std::uint8_t>& pixels) {
    halving.HalveRows(top, bottom, width, row);
    pixels.insert(pixels.end(), row, row + 4 * static_cast<std::size_t>(width / 2));
}

// A palette picture's rows of indices, each looked up whole pixels at a time (libpng's own
// expansion goes byte by byte, backwards), then appended as ReadPngRows does.
bool ReadPaletteRows(png_structp png, png_bytep indices, png_bytep row, png_uint_32 width, png_uint_32 height,
                     const PaletteColours& colours, std::vector<std::uint8_t>& pixels) {
    if (setjmp(png_jmpbuf(png))) return false;
    for (png_uint_32 y = 0; y < height; ++y) {
        png_read_row(png, indices, nullptr);
        AppendColours(indices, width, colours, row, pixels);
    }
    return true;
}

// Two rows of indices at a time into one row of their 2x2 means; an odd last row is not read.
bool ReadPaletteRowsHalved(png_structp png, png_bytep top, png_bytep bottom, png_bytep row, png_uint_32 width,
                           png_uint_32 height, const PaletteHalving& halving, std::vector<std::uint8_t>& pixels) {
    if (setjmp(png_jmpbuf(png))) return false;
    for (png_uint_32 y = 0; y + 1 < height; y += 2) {
        png_read_row(png, top, nullptr);
        png_read_row(png, bottom, nullptr);
        AppendHalvedColours(top, bottom, width, halving, row, pixels);
    }
    return true;
}

// As libpng expands a palette: each entry's colour with its alpha from the tRNS chunk, opaque past
// the chunk's end, and an index past the palette's end opaque black.
void FillColours(const png_color* palette, int entries, const png_byte* alphas, int alphaCount, PaletteColours& colours) {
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

void FillPaletteColours(png_structp png, png_infop info, PaletteColours& colours) {
    png_colorp palette = nullptr;
    int entries = 0;
    if (png_get_PLTE(png, info, &palette, &entries) == 0) entries = 0;
    png_bytep alphas = nullptr;
    int alphaCount = 0;
    if (png_get_tRNS(png, info, &alphas, &alphaCount, nullptr) == 0 || !alphas) alphaCount = 0;
    FillColours(palette, entries, alphas, alphaCount, colours);
}

#if defined(YAPBOZ_LIBDEFLATE)
// A palette PNG that is not interlaced, 8 bits an index (every figure the pipeline makes), read
// here: its chunks walked, its pixels inflated by libdeflate in one call (three to four times
// zlib's speed, most of a figure's decode) and unfiltered. Anything else goes to libpng.
std::uint32_t Be32(const std::uint8_t* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

// The indices of a width x height palette PNG, row after row; false for any other kind of PNG or
// a damaged one (its chunks, lengths, the compressed stream and its checksum, the filters).
bool InflatePalettePng(const std::vector<std::uint8_t>& bytes, png_uint_32 width, png_uint_32 height,
                       std::vector<std::uint8_t>& indices, PaletteColours& colours) {
    std::vector<std::uint8_t> idat;
    std::vector<png_color> palette;
    const png_byte* alphas = nullptr;
    int alphaCount = 0;
    bool header = false, end = false;
    for (std::size_t at = 8; !end;) {
        if (bytes.size() - at < 12) return false;
        const std::uint32_t length = Be32(&bytes[at]);
        if (length > bytes.size() - at - 12) return false;
        const std::uint8_t* type = &bytes[at + 4];
        const std::uint8_t* data = &bytes[at + 8];
        if (!header) {  // IHDR comes first: 8-bit palette, standard compression and filters, no interlace
            if (std::memcmp(type, "IHDR", 4) != 0 || length != 13 || Be32(data) != width || Be32(data + 4) != height ||
                data[8] != 8 || data[9] != 3 || data[10] != 0 || data[11] != 0 || data[12] != 0)
                return false;
            header = true;
        } else if (std::memcmp(type, "PLTE", 4) == 0) {
            if (length % 3 != 0 || length > 3 * 256) return false;
            for (std::uint32_t i = 0; i < length; i += 3) palette.push_back({data[i], data[i + 1], data[i + 2]});
        } else if (std::memcmp(type, "tRNS", 4) == 0) {
            alphas = data;
            alphaCount = static_cast<int>(std::min<std::uint32_t>(length, 256));
        } else if (std::memcmp(type, "IDAT", 4) == 0) {
            idat.insert(idat.end(), data, data + length);
        } else if (std::memcmp(type, "IEND", 4) == 0) {
            end = true;
        }
        at += 12 + std::size_t{length};
    }
    if (palette.empty() || idat.empty()) return false;
    FillColours(palette.data(), static_cast<int>(palette.size()), alphas, alphaCount, colours);
    const std::size_t stride = std::size_t{width} + 1;
    indices.resize(stride * height);
    // One per picture (a few kilobytes, microseconds): nothing shared between callers.
    const std::unique_ptr<libdeflate_decompressor, void (*)(libdeflate_decompressor*)> inflater(
        libdeflate_alloc_decompressor(), libdeflate_free_decompressor);
    if (!inflater || libdeflate_zlib_decompress(inflater.get(), idat.data(), idat.size(), indices.data(), indices.size(),
                                                nullptr) != LIBDEFLATE_SUCCESS)
        return false;
    // Unfiltered in place; an index is one byte, so "left" is the byte before.
    const std::uint8_t* prev = nullptr;
    for (png_uint_32 y = 0; y < height; ++y) {
        std::uint8_t* row = &indices[y * stride];
        const std::uint8_t f = row[0];
        std::uint8_t* p = row + 1;
        switch (f) {
        case 0: break;
        case 1: for (png_uint_32 x = 1; x < width; ++x) p[x] = static_cast<std::uint8_t>(p[x] + p[x - 1]); break;
        case 2: if (prev) for (png_uint_32 x = 0; x < width; ++x) p[x] = static_cast<std::uint8_t>(p[x] + prev[x]); break;
        case 3:
            for (png_uint_32 x = 0; x < width; ++x)
                p[x] = static_cast<std::uint8_t>(p[x] + (((x ? p[x - 1] : 0) + (prev ? prev[x] : 0)) >> 1));
            break;
        case 4:
            for (png_uint_32 x = 0; x < width; ++x) {
                const int a = x ? p[x - 1] : 0, b = prev ? prev[x] : 0, c = x && prev ? prev[x - 1] : 0;
                const int pa = std::abs(b - c), pb = std::abs(a - c), pc = std::abs(a + b - 2 * c);
                p[x] = static_cast<std::uint8_t>(p[x] + (pa <= pb && pa <= pc ? a : pb <= pc ? b : c));
            }
            break;
        default: return false;
        }
        prev = p;
    }
    return true;
}

// The picture (or its halving) from such a file; empty when it is not one.
Image DecodePalettePng(const std::vector<std::uint8_t>& bytes, int width, int height, bool halved) {
    std::vector<std::uint8_t> indices;
    PaletteColours colours;
    const auto w = static_cast<png_uint_32>(width), h = static_cast<png_uint_32>(height);
    if (!InflatePalettePng(bytes, w, h, indices, colours)) return {};
    const std::size_t stride = std::size_t{w} + 1;
    std::vector<std::uint8_t> row(4 * std::size_t{w});
    Image out;
    if (halved) {
        const PaletteHalving halving(colours);
        out.rgba.reserve(4 * std::size_t{w / 2} * (h / 2));
        for (png_uint_32 y = 0; y + 1 < h; y += 2)
            AppendHalvedColours(&indices[y * stride + 1], &indices[(y + 1) * stride + 1], w, halving, row.data(), out.rgba);
        out.width = width / 2;
        out.height = height / 2;
    } else {
        out.rgba.reserve(4 * std::size_t{w} * h);
        for (png_uint_32 y = 0; y < h; ++y) AppendColours(&indices[y * stride + 1], w, colours, row.data(), out.rgba);
        out.width = width;
        out.height = height;
    }
    return out;
}
#endif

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

// Reads the header; false unless the decoder agrees with the header that was checked and gives
// what was asked for (width x height, 8-bit indices or RGBA).
bool StartPng(PngReader& reader, PngSource& source, int width, int height, bool& indices) {
    png_structp png = reader.png();
    png_infop info = reader.info();
    if (!png || !info) return false;
    png_set_read_fn(png, &source, ReadBytes);
    if (!ReadPngHeader(png, info, indices)) return false;
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    return png_get_image_width(png, info) == static_cast<png_uint_32>(width) &&
           png_get_image_height(png, info) == static_cast<png_uint_32>(height) && png_get_bit_depth(png, info) == 8 &&
           png_get_channels(png, info) == (indices ? 1 : 4) && png_get_rowbytes(png, info) == (indices ? rowBytes / 4 : rowBytes);
}

}  // namespace

bool IsPng(const std::vector<std::uint8_t>& bytes) {
    return bytes.size() >= 8 && png_sig_cmp(bytes.data(), 0, 8) == 0;
}

Image DecodePngHalved(const std::vector<std::uint8_t>& bytes, int width, int height) {
    if (!IsPng(bytes) || width < 2 || height < 2) return {};
#if defined(YAPBOZ_LIBDEFLATE)
    if (Image out = DecodePalettePng(bytes, width, height, true); !out.empty()) return out;
#endif
    PngReader reader;
    PngSource source{bytes.data(), bytes.size(), 0};
    bool indices = false;
    if (!StartPng(reader, source, width, height, indices) || !indices) return {};
    PaletteColours colours;
    FillPaletteColours(reader.png(), reader.info(), colours);
    const PaletteHalving halving(colours);
    const std::size_t w = static_cast<std::size_t>(width), half = w / 2;
    std::vector<std::uint8_t> buffers(2 * w + 4 * half);
    Image out;
    out.rgba.reserve(4 * half * static_cast<std::size_t>(height / 2));
    if (!ReadPaletteRowsHalved(reader.png(), buffers.data(), buffers.data() + w, buffers.data() + 2 * w,
                               static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), halving, out.rgba))
        return {};
    out.width = width / 2;
    out.height = height / 2;
    return out;
}

Image DecodePng(const std::vector<std::uint8_t>& bytes, int width, int height) {
    if (!IsPng(bytes) || width <= 0 || height <= 0) return {};
#if defined(YAPBOZ_LIBDEFLATE)
    if (Image out = DecodePalettePng(bytes, width, height, false); !out.empty()) return out;
#endif
    PngReader reader;
    PngSource source{bytes.data(), bytes.size(), 0};
    bool indices = false;
    if (!StartPng(reader, source, width, height, indices)) return {};
    png_structp png = reader.png();
    png_infop info = reader.info();
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    const std::size_t total = rowBytes * static_cast<std::size_t>(height);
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
