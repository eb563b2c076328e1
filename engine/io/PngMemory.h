#pragma once
// libpng's callbacks for a PNG held in memory, shared by the readers in engine/io. Errors jump
// back to the caller's setjmp (png_longjmp) and print nothing; warnings (a damaged ancillary
// chunk, which libpng skips) are ignored.
#include <png.h>

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace engine::png_memory {

struct Source {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t at;
};

[[noreturn]] inline void OnError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
inline void OnWarning(png_structp, png_const_charp) {}

inline void ReadBytes(png_structp png, png_bytep to, std::size_t n) {
    auto* source = static_cast<Source*>(png_get_io_ptr(png));
    if (n > source->size - source->at) png_error(png, "the file ends early");
    std::memcpy(to, source->data + source->at, n);
    source->at += n;
}

}  // namespace engine::png_memory
