#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/io/PhotoImport.h"

using namespace engine;

namespace {
using Bytes = std::vector<std::uint8_t>;

// A picture whose every pixel says where it was: red = x, green = y.
Image Coordinates(int w, int h) {
    Image img = Image::blank(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = img.at(x, y);
            p[0] = static_cast<std::uint8_t>(x);
            p[1] = static_cast<std::uint8_t>(y);
            p[3] = 255;
        }
    return img;
}

// A big-endian TIFF holding one entry: the orientation, as a SHORT.
Bytes Tiff(int orientation) {
    return {'M', 'M', 0, 42, 0, 0, 0, 8, 0, 1, 0x01, 0x12, 0, 3, 0, 0, 0, 1,
            0, static_cast<std::uint8_t>(orientation), 0, 0, 0, 0, 0, 0, 0, 0};
}

Bytes JpegWithExif(const Bytes& jpeg, const Bytes& tiff) {
    Bytes app1 = {0xFF, 0xE1, 0, 0, 'E', 'x', 'i', 'f', 0, 0};
    app1.insert(app1.end(), tiff.begin(), tiff.end());
    app1[2] = static_cast<std::uint8_t>((app1.size() - 2) >> 8);
    app1[3] = static_cast<std::uint8_t>((app1.size() - 2) & 0xFF);
    Bytes out(jpeg.begin(), jpeg.begin() + 2);
    out.insert(out.end(), app1.begin(), app1.end());
    out.insert(out.end(), jpeg.begin() + 2, jpeg.end());
    return out;
}
}  // namespace

// Where the top-left pixel of a 4x2 picture ends up, and the size, for every EXIF orientation:
// what a phone held sideways or upside down wrote.
TEST(PhotoImport, EveryOrientationTurnsThePictureUpright) {
    struct Case {
        int orientation, width, height;
        int x, y;  // where the stored top-left pixel shows
    };
    const Case cases[] = {
        {1, 4, 2, 0, 0}, {2, 4, 2, 3, 0}, {3, 4, 2, 3, 1}, {4, 4, 2, 0, 1},
        {5, 2, 4, 0, 0}, {6, 2, 4, 1, 0}, {7, 2, 4, 1, 3}, {8, 2, 4, 0, 3},
    };
    const Image stored = Coordinates(4, 2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.orientation);
        const Image up = Oriented(stored, c.orientation);
        ASSERT_EQ(up.width, c.width);
        ASSERT_EQ(up.height, c.height);
        EXPECT_EQ(up.at(c.x, c.y)[0], 0);
        EXPECT_EQ(up.at(c.x, c.y)[1], 0);
    }
}

TEST(PhotoImport, OrientationIsReadFromTheJpegsExifAndNothingElse) {
    const Bytes jpeg = EncodePhoto(Coordinates(16, 8));
    ASSERT_FALSE(jpeg.empty());
    EXPECT_EQ(JpegOrientation(jpeg), 1);
    EXPECT_EQ(JpegOrientation(JpegWithExif(jpeg, Tiff(6))), 6);
    EXPECT_EQ(JpegOrientation(JpegWithExif(jpeg, Tiff(9))), 1);   // no such orientation
    Bytes little = {'I', 'I', 42, 0, 8, 0, 0, 0, 1, 0, 0x12, 0x01, 3, 0, 1, 0, 0, 0, 8, 0, 0, 0};
    EXPECT_EQ(TiffOrientation(little.data(), little.size()), 8);
}

// Offsets and counts that point past the data: read as no orientation, never read outside.
TEST(PhotoImport, DamagedExifIsNoOrientation) {
    Bytes farIfd = Tiff(6);
    farIfd[7] = 200;  // the directory beyond the data
    Bytes manyEntries = Tiff(6);
    manyEntries[9] = 0xFF;  // 255 entries in 28 bytes
    manyEntries.resize(20);
    Bytes wrongType = Tiff(6);
    wrongType[13] = 4;  // a LONG, not the SHORT an orientation is
    // A directory whose first entry would end past data shorter than one entry (found by fuzzing).
    const Bytes shortData = {'I', 'I', 42, 0, 8, 0, 0, 0, 44, 0, 4};
    for (const Bytes& t : {farIfd, manyEntries, wrongType, shortData, Bytes{'M', 'M', 0}, Bytes{}})
        EXPECT_EQ(TiffOrientation(t.data(), t.size()), 1);
    const Bytes jpeg = EncodePhoto(Coordinates(16, 8));
    Bytes segmentTooLong = JpegWithExif(jpeg, Tiff(6));
    segmentTooLong[4] = 0xFF;  // APP1 longer than the file
    EXPECT_EQ(JpegOrientation(segmentTooLong), 1);
}

TEST(PhotoImport, TheFrameIsTheLargestFourByThreeTurnedLikeThePhoto) {
    struct Case {
        int w, h;
        float position;
        PhotoFrame frame;
    };
    const Case cases[] = {
        {1600, 900, 0.5f, {200, 0, 1200, 900}},    // wide: the sides cut
        {1600, 900, 0.0f, {0, 0, 1200, 900}},
        {1600, 900, 1.0f, {400, 0, 1200, 900}},
        {900, 1600, 0.5f, {0, 200, 900, 1200}},    // upright: an upright frame
        {800, 800, 0.5f, {0, 100, 800, 600}},      // square: a landscape frame
        {1200, 900, 0.5f, {0, 0, 1200, 900}},      // already 4:3
    };
    for (const Case& c : cases) {
        const PhotoFrame f = FrameOf(c.w, c.h, c.position);
        EXPECT_EQ(f.x, c.frame.x) << c.w << "x" << c.h;
        EXPECT_EQ(f.y, c.frame.y) << c.w << "x" << c.h;
        EXPECT_EQ(f.width, c.frame.width) << c.w << "x" << c.h;
        EXPECT_EQ(f.height, c.frame.height) << c.w << "x" << c.h;
    }
}

TEST(PhotoImport, FittingAveragesAndNeverEnlarges) {
    Image half = Image::blank(4, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x) {
            half.at(x, y)[0] = x < 2 ? 0 : 200;
            half.at(x, y)[3] = 255;
        }
    const Image small = FittedTo(half, 2);
    ASSERT_EQ(small.width, 2);
    ASSERT_EQ(small.height, 1);
    EXPECT_EQ(small.at(0, 0)[0], 0);
    EXPECT_EQ(small.at(1, 0)[0], 200);
    const Image same = FittedTo(half, 100);
    EXPECT_EQ(same.width, 4);
    EXPECT_EQ(same.height, 2);
    const Image right = FittedTo(half, 100, {2, 0, 2, 2});
    EXPECT_EQ(right.width, 2);
    EXPECT_EQ(right.at(0, 0)[0], 200);
}

// A large JPEG is read at a reduced scale that still leaves its frame at least the side asked for.
TEST(PhotoImport, LargeJpegsAreReadAtAReducedScale) {
    const Bytes jpeg = EncodePhoto(Coordinates(1600, 1200));
    const DecodedPhoto photo = DecodePhoto(jpeg, 256);
    ASSERT_EQ(photo.problem, PhotoProblem::None);
    EXPECT_EQ(photo.image.width, 400);  // two eighths: the smallest scale with a frame of 256 or more
    EXPECT_EQ(photo.image.height, 300);
    const DecodedPhoto turned = DecodePhoto(JpegWithExif(jpeg, Tiff(6)), 256);
    ASSERT_EQ(turned.problem, PhotoProblem::None);
    EXPECT_EQ(turned.image.width, 300);
    EXPECT_EQ(turned.image.height, 400);
}

TEST(PhotoImport, PngsAreReadARowAtATimeAndLaidOverWhite) {
    Image clear = Coordinates(1000, 500);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 1000; ++x) clear.at(x, y)[3] = 0;
    const DecodedPhoto photo = DecodePhoto(EncodePng(clear), 200);
    ASSERT_EQ(photo.problem, PhotoProblem::None);
    // Its frame is 666 px long: three by three pixels into one leave it 222, at least the 200 asked.
    EXPECT_EQ(photo.image.width, 333);
    EXPECT_EQ(photo.image.height, 166);
    const std::uint8_t* corner = photo.image.at(0, 0);
    EXPECT_EQ(corner[0] + corner[1] + corner[2] + corner[3], 4 * 255);
}

// Every file a parent might pick that holds no whole photo: refused for its reason, never a crash.
TEST(PhotoImport, BadFilesAreRefusedForTheirReason) {
    const Bytes jpeg = EncodePhoto(Coordinates(320, 240));
    const Bytes png = EncodePng(Coordinates(320, 240));
    Bytes hugeJpeg = jpeg;
    for (std::size_t i = 2; i + 9 < hugeJpeg.size(); ++i)
        if (hugeJpeg[i] == 0xFF && hugeJpeg[i + 1] == 0xC0) {
            hugeJpeg[i + 5] = 0x1F, hugeJpeg[i + 6] = 0x40;  // 8000 rows
            hugeJpeg[i + 7] = 0x27, hugeJpeg[i + 8] = 0x10;  // 10000 columns
            break;
        }
    struct Case {
        const char* what;
        Bytes bytes;
        PhotoProblem problem;
    };
    const Case cases[] = {
        {"nothing", {}, PhotoProblem::Empty},
        {"text", {'h', 'i', '\n'}, PhotoProblem::NotAPicture},
        {"half a jpeg", Bytes(jpeg.begin(), jpeg.begin() + static_cast<long>(jpeg.size() / 2)), PhotoProblem::Damaged},
        {"a jpeg's header only", Bytes(jpeg.begin(), jpeg.begin() + 200), PhotoProblem::Damaged},
        {"half a png", Bytes(png.begin(), png.begin() + static_cast<long>(png.size() / 2)), PhotoProblem::Damaged},
        {"80 megapixels claimed", hugeJpeg, PhotoProblem::TooLarge},
    };
    for (const Case& c : cases) {
        const DecodedPhoto photo = DecodePhoto(c.bytes, 1024);
        EXPECT_EQ(photo.problem, c.problem) << c.what;
        EXPECT_TRUE(photo.image.empty()) << c.what;
    }
}
