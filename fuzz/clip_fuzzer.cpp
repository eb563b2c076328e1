// The clip header reader, as either format, on any bytes: it must end, and give a length that is
// a real number of seconds.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Log.h"
#include "engine/io/Resources.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool muted = (engine::Log::MuteStderr(true), true);
    (void)muted;
    const std::vector<std::uint8_t> bytes(data, data + size);
    for (engine::ClipFormat format : {engine::ClipFormat::Wav, engine::ClipFormat::OggVorbis}) {
        if (auto clip = engine::ReadClipInfo(bytes, format)) {
            if (!std::isfinite(clip->length) || clip->length < 0 || clip->frequency <= 0 || clip->channels <= 0)
                __builtin_trap();
        }
    }
    engine::Log::Clear();
    return 0;
}
