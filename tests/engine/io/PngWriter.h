#pragma once
// Writes test pictures: real PNGs (stored, uncompressed deflate blocks) of any pixels and chunks,
// or only the header of one, claiming any size.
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

// A PNG of the given header fields and unfiltered rows (stored, uncompressed deflate blocks), with
// `extra` chunks between the header and the pixels; just the header when `headerOnly`.
inline Bytes Encode(std::uint32_t w, std::uint32_t h, std::uint8_t colourType, const Bytes& rows,
                    const std::vector<Chunk>& extra = {}, bool headerOnly = false) {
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
    ihdr.insert(ihdr.end(), {8, colourType, 0, 0, 0});
    chunk("IHDR", ihdr);
    if (headerOnly) return b;
    for (const Chunk& c : extra) chunk(c.type, c.data);
    Bytes raw;
    const std::size_t stride = h ? rows.size() / h : 0;
    for (std::uint32_t y = 0; y < h; ++y) {
        raw.push_back(0);  // no filter
        raw.insert(raw.end(), rows.begin() + static_cast<long>(y * stride), rows.begin() + static_cast<long>((y + 1) * stride));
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

// w x h opaque red pixels, or just the header claiming w x h when `headerOnly`.
inline Bytes Png(std::uint32_t w, std::uint32_t h, bool headerOnly = false) {
    Bytes rows;
    if (!headerOnly)
        for (std::uint32_t i = 0; i < w * h; ++i) rows.insert(rows.end(), {255, 0, 0, 255});
    return Encode(w, h, 6, rows, {}, headerOnly);
}

}  // namespace pngtest
