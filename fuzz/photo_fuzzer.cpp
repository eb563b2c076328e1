// A parent's photo: the EXIF orientation reader on any bytes, and the reduced-scale decoder for
// pictures whose header is small enough to decode fast. A photo it accepts is whole and upright.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Log.h"
#include "engine/io/PhotoImport.h"
#include "engine/io/Resources.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool muted = (engine::Log::MuteStderr(true), true);
    (void)muted;
    const std::vector<std::uint8_t> bytes(data, data + size);
    const int orientation = engine::JpegOrientation(bytes);
    if (orientation < 1 || orientation > 8 || engine::TiffOrientation(data, size) < 1) __builtin_trap();
    const auto header = engine::ReadPictureSize(bytes);
    if (header && header->width <= 512 && header->height <= 512) {
        const engine::DecodedPhoto photo = engine::DecodePhoto(bytes, 64);
        const engine::Image& image = photo.image;
        if (photo.problem == engine::PhotoProblem::None &&
            (image.width <= 0 || image.height <= 0 || std::max(image.width, image.height) > 512 ||
             image.rgba.size() != static_cast<std::size_t>(image.width) * image.height * 4))
            __builtin_trap();
    }
    engine::Log::Clear();
    return 0;
}
