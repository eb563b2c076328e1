#pragma once
// Writes test pictures: real PNGs (stored, uncompressed deflate blocks) of any pixels, chunks, bit
// depth and interlacing, or only the header of one, claiming any size.
#include <algorithm>
#include <cstdint>
#include <vector>

namespace pngtest {

using Bytes = std::vector<std::uint8_t>;

inline void Append32(Bytes& b, std::uint32_t v, bool bigEndian = false) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * (bigEndian ? 3 - i : i))));
}

// A byte at a time through a table, over raw pointers: the sanitizer build runs test code
// unoptimised, and some pictures are megabytes.
inline std::uint32_t Crc32(const Bytes& b, std::size_t from, std::size_t to) {
    static const std::vector<std::uint32_t> table = [] {
        std::vector<std::uint32_t> t(256);
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1)));
            t[n] = c;
        }
        return t;
    }();
    const std::uint32_t* t = table.data();
    const std::uint8_t* p = b.data();
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::size_t i = from; i < to; ++i) c = t[(c ^ p[i]) & 255] ^ (c >> 8);
    return ~c;
}

struct Chunk {
    const char* type;
    Bytes data;
};

struct Header {
    std::uint32_t w = 0, h = 0;
    std::uint8_t colourType = 6;
    std::uint8_t bitDepth = 8;
    bool interlaced = false;  // Adam7
    std::uint8_t filter = 0;  // the filter every row is written with (0 none .. 4 Paeth), not interlaced
};

// A row of bytes filtered as a PNG writer would (bpp: bytes a pixel, at least 1); prev is the row
// above, or null for the first.
inline Bytes FilterRow(std::uint8_t filter, const std::uint8_t* row, const std::uint8_t* prev, std::size_t n, std::size_t bpp) {
    Bytes out(n);
    for (std::size_t i = 0; i < n; ++i) {
        const int a = i >= bpp ? row[i - bpp] : 0, b = prev ? prev[i] : 0, c = i >= bpp && prev ? prev[i - bpp] : 0;
        int pred = 0;
        if (filter == 1) pred = a;
        else if (filter == 2) pred = b;
        else if (filter == 3) pred = (a + b) / 2;
        else if (filter == 4) {
            const int p = a + b - c, pa = p > a ? p - a : a - p, pb = p > b ? p - b : b - p, pc = p > c ? p - c : c - p;
            pred = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
        }
        out[i] = static_cast<std::uint8_t>(row[i] - pred);
    }
    return out;
}

// The bytes of `rows` (h rows of equal length, each starting on a byte, samples packed as the file
// holds them) that the pixels from (x0, y0), every dx-th of every dy-th row, take in a pass of an
// interlaced file: each of that pass's rows led by its filter byte (none).
inline Bytes PassRows(const Header& hd, const Bytes& rows, std::uint32_t x0, std::uint32_t y0, std::uint32_t dx, std::uint32_t dy) {
    static const int kSamples[7] = {1, 0, 3, 1, 2, 0, 4};
    const std::size_t bits = static_cast<std::size_t>(kSamples[hd.colourType]) * hd.bitDepth;
    const std::size_t stride = hd.h ? rows.size() / hd.h : 0;
    Bytes out;
    if (x0 >= hd.w) return out;
    const std::size_t n = (hd.w - x0 + dx - 1) / dx;
    for (std::uint32_t y = y0; y < hd.h; y += dy) {
        out.push_back(0);
        const std::size_t start = out.size();
        out.resize(start + (n * bits + 7) / 8, 0);
        for (std::size_t i = 0; i < n; ++i) {
            const std::size_t from = (x0 + i * dx) * bits;
            for (std::size_t b = 0; b < bits; ++b) {  // bit by bit, most significant first
                const std::size_t at = from + b;
                const int bit = rows[y * stride + at / 8] >> (7 - at % 8) & 1;
                out[start + (i * bits + b) / 8] |= static_cast<std::uint8_t>(bit << (7 - (i * bits + b) % 8));
            }
        }
    }
    return out;
}

// A PNG of the given header fields and rows (filtered as the header says) (stored, uncompressed deflate blocks), with
// `extra` chunks between the header and the pixels; just the header when `headerOnly`.
inline Bytes Encode(const Header& hd, const Bytes& rows, const std::vector<Chunk>& extra = {}, bool headerOnly = false) {
    const std::uint32_t w = hd.w, h = hd.h;
    Bytes b = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    auto chunk = [&](const char* type, const Bytes& data) {
        Append32(b, static_cast<std::uint32_t>(data.size()), true);
        const std::size_t start = b.size();
        b.insert(b.end(), type, type + 4);
        b.insert(b.end(), data.begin(), data.end());
        Append32(b, Crc32(b, start, b.size()), true);
    };
    Bytes ihdr;
    Append32(ihdr, w, true);
    Append32(ihdr, h, true);
    ihdr.insert(ihdr.end(), {hd.bitDepth, hd.colourType, 0, 0, static_cast<std::uint8_t>(hd.interlaced ? 1 : 0)});
    chunk("IHDR", ihdr);
    if (headerOnly) return b;
    for (const Chunk& c : extra) chunk(c.type, c.data);
    Bytes raw;
    if (hd.interlaced) {
        static const std::uint32_t kPasses[7][4] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                                    {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
        for (const auto& p : kPasses) {
            const Bytes pass = PassRows(hd, rows, p[0], p[1], p[2], p[3]);
            raw.insert(raw.end(), pass.begin(), pass.end());
        }
    } else {
        const std::size_t stride = h ? rows.size() / h : 0;
        static const std::uint8_t kChannels[7] = {1, 0, 3, 1, 2, 0, 4};
        const std::size_t bpp = std::max<std::size_t>(1, std::size_t{kChannels[hd.colourType % 7]} * hd.bitDepth / 8);
        for (std::uint32_t y = 0; y < h; ++y) {
            raw.push_back(hd.filter);
            const std::uint8_t* row = rows.data() + y * stride;
            const Bytes filtered = FilterRow(hd.filter, row, y ? row - stride : nullptr, stride, bpp);
            raw.insert(raw.end(), filtered.begin(), filtered.end());
        }
    }
    Bytes z = {0x78, 0x01};
    for (std::size_t at = 0; at < raw.size() || at == 0; at += 65535) {
        const std::size_t n = std::min<std::size_t>(65535, raw.size() - at);
        z.push_back(at + n >= raw.size() ? 1 : 0);
        z.insert(z.end(), {static_cast<std::uint8_t>(n), static_cast<std::uint8_t>(n >> 8),
                           static_cast<std::uint8_t>(~n), static_cast<std::uint8_t>(~n >> 8)});
        z.insert(z.end(), raw.begin() + static_cast<long>(at), raw.begin() + static_cast<long>(at + n));
        if (raw.empty()) break;
    }
    std::uint32_t s1 = 1, s2 = 0;
    const std::uint8_t* r = raw.data();
    for (std::size_t i = 0; i < raw.size(); ++i) {
        s1 = (s1 + r[i]) % 65521;
        s2 = (s2 + s1) % 65521;
    }
    Append32(z, (s2 << 16) | s1, true);
    chunk("IDAT", z);
    chunk("IEND", {});
    return b;
}

inline Bytes Encode(std::uint32_t w, std::uint32_t h, std::uint8_t colourType, const Bytes& rows,
                    const std::vector<Chunk>& extra = {}, bool headerOnly = false) {
    return Encode(Header{w, h, colourType}, rows, extra, headerOnly);
}

// w x h opaque red pixels, or just the header claiming w x h when `headerOnly`.
inline Bytes Png(std::uint32_t w, std::uint32_t h, bool headerOnly = false) {
    Bytes rows;
    if (!headerOnly)
        for (std::uint32_t i = 0; i < w * h; ++i) rows.insert(rows.end(), {255, 0, 0, 255});
    return Encode(w, h, 6, rows, {}, headerOnly);
}

}  // namespace pngtest
