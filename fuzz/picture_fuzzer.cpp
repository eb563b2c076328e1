// The picture header check, the bled mark, and the decoders behind it (whole and halved) for
// pictures small enough to decode fast.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Log.h"
#include "engine/io/Resources.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool muted = (engine::Log::MuteStderr(true), true);
    (void)muted;
    const std::vector<std::uint8_t> bytes(data, data + size);
    (void)engine::CarriesBledMark(bytes);
    const auto header = engine::ReadPictureSize(bytes);
    if (header && header->width <= 256 && header->height <= 256) {
        const engine::Image image = engine::DecodePicture(bytes);
        if (!image.empty() && (image.width != header->width || image.height != header->height ||
                               image.rgba.size() != static_cast<std::size_t>(image.width) * image.height * 4))
            __builtin_trap();
        // The lower quality levels' decode of a figure, halved straight from its rows.
        const engine::Image half = engine::DecodePictureHalved(bytes);
        if (!half.empty() && (half.width != header->width / 2 || half.height != header->height / 2 ||
                              half.rgba.size() != static_cast<std::size_t>(half.width) * half.height * 4))
            __builtin_trap();
    }
    engine::Log::Clear();
    return 0;
}
