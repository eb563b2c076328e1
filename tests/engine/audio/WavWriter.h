/*
 * Builds a complete WAV file in memory and writes it out in one go, and provides the temporary
 * folders that such files are put in. WriteWav appends the chunks in order and fills in the total
 * size last, when it is known. A test keeps its TempDir alive for as long as it needs the files,
 * since the folder goes with the object.
 */
#pragma once
// Writes test sounds: a sine tone as a PCM WAV file, optionally with a chunk the reader must skip.
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <unistd.h>
#include <string>
#include <vector>

namespace audiotest {

// Tests fill this in by position, so the order of the fields matters.
struct Tone {
    int rate = 44100;
    int channels = 1;
    int bits = 16;  // 8 or 16
    int frames = 44100;
    double amplitude = 0.5;  // of full scale
    double hertz = 440;
    bool listChunkFirst = false;
};

inline void WriteWav(const std::filesystem::path& file, const Tone& t) {
    std::vector<std::uint8_t> out;
    // Shifting out the low byte first gives the little-endian order WAV needs on any machine:
    // 22050 becomes 22 56 00 00 in hex.
    auto u32 = [&](std::uint32_t v) { for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i))); };
    auto u16 = [&](std::uint16_t v) { out.push_back(static_cast<std::uint8_t>(v)); out.push_back(static_cast<std::uint8_t>(v >> 8)); };
    auto tag = [&](const char* s) { out.insert(out.end(), s, s + 4); };
    const int bytesPerFrame = t.channels * t.bits / 8;
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(t.frames * bytesPerFrame);
    static const char kList[] = "INFOISFT\x05\x00\x00\x00test";  // 17 bytes with the final NUL: padded
    // The length is passed because the text contains NUL bytes, at which a plain conversion would
    // stop.
    const std::string list(kList, sizeof kList);
    tag("RIFF");
    u32(0);  // patched below
    tag("WAVE");
    if (t.listChunkFirst) {
        tag("LIST");
        // The stored size is the true 17, without the padding byte added below. A reader has to
        // skip 18 bytes to reach the next chunk.
        u32(static_cast<std::uint32_t>(list.size()));
        out.insert(out.end(), list.begin(), list.end());
        if (list.size() % 2) out.push_back(0);
    }
    tag("fmt ");
    // The 16 bytes are the six fields that follow: 2 + 2 + 4 + 4 + 2 + 2. The first, 1, marks
    // plain PCM.
    u32(16);
    u16(1);
    u16(static_cast<std::uint16_t>(t.channels));
    u32(static_cast<std::uint32_t>(t.rate));
    u32(static_cast<std::uint32_t>(t.rate * bytesPerFrame));
    u16(static_cast<std::uint16_t>(bytesPerFrame));
    u16(static_cast<std::uint16_t>(t.bits));
    tag("data");
    u32(dataBytes);
    for (int f = 0; f < t.frames; ++f) {
        double s = t.amplitude * std::sin(2 * std::numbers::pi * t.hertz * f / t.rate);
        for (int c = 0; c < t.channels; ++c) {
            // 8-bit WAV samples are unsigned with silence at 128, so full scale runs from 1 to
            // 255. 16-bit samples are signed around 0.
            if (t.bits == 8) out.push_back(static_cast<std::uint8_t>(std::lround(128 + 127 * s)));
            else u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(32767 * s))));
        }
    }
    // The RIFF size leaves out its own tag and size field, 8 bytes together.
    std::uint32_t riff = static_cast<std::uint32_t>(out.size() - 8);
    for (int i = 0; i < 4; ++i) out[4 + i] = static_cast<std::uint8_t>(riff >> (8 * i));
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
}

// A fresh folder under the system's temporary folder, removed with the object.
class TempDir {
public:
    // The process number keeps test programs running side by side apart. Anything left under the
    // same name is removed first, so the folder starts empty.
    explicit TempDir(const std::string& name)
        : path_(std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        // With an error code remove_all reports failure without throwing, which a destructor must
        // not do.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace audiotest
