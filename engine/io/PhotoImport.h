#pragma once
// Photos a parent brings in from the device (a phone's JPEG, a PNG): read at a reduced scale, so a
// 48-megapixel picture costs a few megabytes rather than two hundred, turned upright by its EXIF
// orientation, framed for a puzzle and encoded again to be kept. Pure picture work, no files.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/io/Image.h"

namespace engine {

// Why a photo was refused; None when it was not.
enum class PhotoProblem { None, Empty, NotAPicture, Damaged, TooLarge, NoSpace, AlbumFull };
// A short English name for logs and scripts ("damaged", "too-large", ...).
const char* PhotoProblemName(PhotoProblem problem);

// More pixels than this is no phone photo: refused before anything is decoded.
inline constexpr long long kMaxPhotoPixels = 50'000'000;
// A file larger than this is refused unread.
inline constexpr std::uintmax_t kMaxPhotoFileBytes = 64u * 1024 * 1024;
// Interlaced PNGs cannot be read a row at a time; up to this many pixels they are read whole.
inline constexpr long long kMaxInterlacedPixels = 16'000'000;

struct DecodedPhoto {
    Image image;  // opaque RGBA, upright; empty when refused
    PhotoProblem problem = PhotoProblem::None;
};

// A JPEG or PNG, upright, read at the smallest scale whose frame (FrameOf at kPhotoAspect) is
// still at least `frameSide` on its longer side when the photo is that large. Transparent pixels
// are laid over white. Anything the file does not hold whole (a truncated file, a header that
// claims more than follows) is Damaged; libjpeg's and libpng's warnings count as damage too.
DecodedPhoto DecodePhoto(const std::vector<std::uint8_t>& bytes, int frameSide);

// The longer to the shorter side of a photo's frame: the puzzle shows a photo in 4:3, turned the
// way the photo is (a portrait photo gets an upright frame).
inline constexpr float kPhotoAspect = 4.0f / 3.0f;

// The EXIF orientation (1..8) of a JPEG's APP1 segment or of bare EXIF (TIFF) data; 1 when there
// is none or it cannot be read. Every offset and count is checked against the bytes.
int JpegOrientation(const std::vector<std::uint8_t>& jpeg);
int TiffOrientation(const std::uint8_t* tiff, std::size_t size);
// The picture as it should be seen, for an EXIF orientation (2..8 flip and turn; others: as is).
Image Oriented(const Image& image, int orientation);

// The frame of a photo: the largest kPhotoAspect rectangle inside it, turned like the photo,
// `position` (0..1, 0.5 the centre) along the side that is cut.
struct PhotoFrame {
    int x = 0, y = 0, width = 0, height = 0;
};
PhotoFrame FrameOf(int width, int height, float position = 0.5f);
// `region` of the picture (all of it when empty), scaled by area averaging to fit `maxSide` on its
// longer side; not scaled up.
Image FittedTo(const Image& image, int maxSide, PhotoFrame region = {});

// The photo encoded to be kept: JPEG where the build has libjpeg, else PNG. Empty on failure.
std::vector<std::uint8_t> EncodePhoto(const Image& image);
// An RGBA PNG of the picture; empty on failure.
std::vector<std::uint8_t> EncodePng(const Image& image);

}  // namespace engine
