// Writes the photos the photo test adds into a folder: a phone's JPEG turned by its EXIF
// orientation (6: to be turned a quarter clockwise), a PNG, an 8000x6000 JPEG, and the bad ones:
// not a picture, a truncated JPEG, an empty file, a JPEG whose header claims 60 megapixels, and
// a PNG whose header claims more rows than follow.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "engine/io/PhotoImport.h"

namespace {
using Bytes = std::vector<std::uint8_t>;

bool Write(const std::string& file, const Bytes& bytes) {
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

// Top half red, bottom half blue, with a soft pattern so the file is not trivially small.
engine::Image Picture(int w, int h) {
    engine::Image img = engine::Image::blank(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = img.at(x, y);
            const bool top = y < h / 2;
            const std::uint8_t wave = static_cast<std::uint8_t>(((x * 7 + y * 3) ^ (x * y / 97)) & 63);
            p[0] = top ? 220 : wave;
            p[1] = wave;
            p[2] = top ? wave : 220;
            p[3] = 255;
        }
    return img;
}

// An EXIF segment (big-endian TIFF, one entry: orientation) right after the JPEG's start marker.
Bytes WithOrientation(const Bytes& jpeg, int orientation) {
    const Bytes tiff = {'M', 'M', 0, 42, 0, 0, 0, 8, 0, 1, 0x01, 0x12, 0, 3, 0, 0, 0, 1,
                        0, static_cast<std::uint8_t>(orientation), 0, 0, 0, 0, 0, 0, 0, 0};
    Bytes app1 = {0xFF, 0xE1, 0, 0, 'E', 'x', 'i', 'f', 0, 0};
    app1.insert(app1.end(), tiff.begin(), tiff.end());
    const std::size_t length = app1.size() - 2;
    app1[2] = static_cast<std::uint8_t>(length >> 8);
    app1[3] = static_cast<std::uint8_t>(length & 0xFF);
    Bytes out(jpeg.begin(), jpeg.begin() + 2);
    out.insert(out.end(), app1.begin(), app1.end());
    out.insert(out.end(), jpeg.begin() + 2, jpeg.end());
    return out;
}

// The size in the JPEG's start-of-frame segment replaced.
Bytes ClaimingSize(Bytes jpeg, int w, int h) {
    for (std::size_t i = 2; i + 9 < jpeg.size(); ++i)
        if (jpeg[i] == 0xFF && (jpeg[i + 1] == 0xC0 || jpeg[i + 1] == 0xC2)) {
            jpeg[i + 5] = static_cast<std::uint8_t>(h >> 8);
            jpeg[i + 6] = static_cast<std::uint8_t>(h & 0xFF);
            jpeg[i + 7] = static_cast<std::uint8_t>(w >> 8);
            jpeg[i + 8] = static_cast<std::uint8_t>(w & 0xFF);
            break;
        }
    return jpeg;
}

// The PNG's header made to claim `h` rows.
Bytes ClaimingRows(Bytes png, int h) {
    // IHDR's height sits at bytes 20..23; its CRC (29..32) is made again, or libpng would refuse
    // the header before it claimed anything.
    png[20] = static_cast<std::uint8_t>(h >> 24);
    png[21] = static_cast<std::uint8_t>(h >> 16);
    png[22] = static_cast<std::uint8_t>(h >> 8);
    png[23] = static_cast<std::uint8_t>(h);
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 12; i < 29; ++i) {
        crc ^= png[i];
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    crc ^= 0xFFFFFFFFu;
    for (int k = 0; k < 4; ++k) png[29 + k] = static_cast<std::uint8_t>(crc >> (24 - 8 * k));
    return png;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: make-photo-fixtures FOLDER\n";
        return 2;
    }
    const std::string dir = argv[1];
    const Bytes small = engine::EncodePhoto(Picture(640, 480));
    const Bytes big = engine::EncodePhoto(Picture(8000, 6000));
    const Bytes png = engine::EncodePng(Picture(900, 700));
    const Bytes text = {'h', 'e', 'l', 'l', 'o', '\n'};
    bool ok = !small.empty() && !big.empty() && !png.empty();
    ok = ok && Write(dir + "/exif6.jpg", WithOrientation(small, 6));
    ok = ok && Write(dir + "/photo.png", png);
    ok = ok && Write(dir + "/big.jpg", big);
    ok = ok && Write(dir + "/not-a-picture.jpg", text);
    ok = ok && Write(dir + "/truncated.jpg", Bytes(big.begin(), big.begin() + static_cast<std::ptrdiff_t>(big.size() / 3)));
    ok = ok && Write(dir + "/empty.jpg", {});
    ok = ok && Write(dir + "/sixty-megapixels.jpg", ClaimingSize(small, 10000, 6000));
    ok = ok && Write(dir + "/claims-more.png", ClaimingRows(png, 7000));
    if (!ok) std::cerr << "make-photo-fixtures: could not write into " << dir << "\n";
    return ok ? 0 : 1;
}
