#include "engine/io/Resources.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>

#include "engine/core/Log.h"
#include "engine/io/PngDecoder.h"

namespace engine {
namespace fs = std::filesystem;
namespace {
fs::path g_root = "resources";
std::map<std::string, std::shared_ptr<AudioClip>> g_clips;
std::map<std::string, std::shared_ptr<FontAsset>> g_fonts;
std::map<std::string, std::shared_ptr<const Image>> g_pictures;

bool SafeRelative(const std::string& path) {
    if (path.empty() || path.find('\0') != std::string::npos || path.find('\\') != std::string::npos) return false;
    fs::path p(path);
    if (p.is_absolute() || p.has_root_name()) return false;
    for (const auto& part : p)
        if (part == "..") return false;
    return true;
}

std::optional<std::vector<std::uint8_t>> ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    // In one read of the size the file has, not a character at a time (a figure's file is read on
    // the way to every first open); then on to the end, whatever the size said, since a file may
    // change while it is read.
    std::error_code error;
    const std::uintmax_t size = fs::file_size(file, error);
    std::size_t block = !error && size < (std::uintmax_t{1} << 30) ? static_cast<std::size_t>(size) + 1 : std::size_t{1} << 16;
    std::vector<std::uint8_t> bytes;
    for (;;) {
        const std::size_t at = bytes.size();
        bytes.resize(at + block);
        in.read(reinterpret_cast<char*>(bytes.data() + at), static_cast<std::streamsize>(block));
        bytes.resize(at + static_cast<std::size_t>(in.gcount()));
        if (!in) break;
        block = std::size_t{1} << 16;
    }
    if (in.bad()) return std::nullopt;
    return bytes;
}

std::uint32_t U32(const std::uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24); }
std::uint16_t U16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
std::uint32_t U32BE(const std::uint8_t* p) {
    return (static_cast<std::uint32_t>(p[0]) << 24) | (p[1] << 16) | (p[2] << 8) | p[3];
}

// Above any rate a sound card plays.
constexpr std::uint32_t kMaxSampleRate = 768000;

// A RIFF/WAVE file: chunks of (id, 32-bit size, body); the length comes from the data chunk's
// bytes that are really there. Offsets are 64-bit so a size near 2^32 cannot wrap them.
std::optional<AudioClip> ReadWav(const std::vector<std::uint8_t>& b) {
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0)
        return std::nullopt;
    AudioClip clip;
    std::uint64_t bytesPerFrame = 0;
    std::uint64_t pos = 12;
    const std::uint64_t total = b.size();
    while (pos + 8 <= total) {
        const std::uint64_t size = U32(&b[pos + 4]);
        const std::uint8_t* body = &b[pos + 8];
        const std::uint64_t avail = total - (pos + 8);
        if (std::memcmp(&b[pos], "fmt ", 4) == 0 && size >= 16 && avail >= 16) {
            const std::uint16_t encoding = U16(body), bits = U16(body + 14);
            clip.channels = U16(body + 2);
            const std::uint32_t rate = U32(body + 4);
            clip.frequency = rate > 0 && rate <= kMaxSampleRate ? static_cast<int>(rate) : 0;
            bytesPerFrame = U16(body + 12);
            // Plain samples (integer or float) fill whole bytes: a frame smaller than its samples
            // would make the clip seem longer than its data.
            const bool plain = encoding == 1 || encoding == 3;
            if (plain && bytesPerFrame < static_cast<std::uint64_t>(clip.channels) * ((bits + 7u) / 8u)) return std::nullopt;
        } else if (std::memcmp(&b[pos], "data", 4) == 0) {
            if (clip.frequency <= 0 || clip.channels <= 0 || bytesPerFrame == 0) return std::nullopt;
            const std::uint64_t dataSize = std::min(size, avail);  // a truncated file plays what it has
            clip.length = static_cast<double>(dataSize / bytesPerFrame) / clip.frequency;
            return clip;
        }
        pos += 8 + size + (size & 1);
    }
    return std::nullopt;
}

// An Ogg Vorbis file, walked page by page from the start: the identification header gives the
// rate, the last whole page's granule position the samples per channel. No Vorbis packet decodes
// to more than half its largest block, so the packets really there bound the length.
std::optional<AudioClip> ReadOggVorbis(const std::vector<std::uint8_t>& b) {
    const std::uint64_t total = b.size();
    AudioClip clip;
    std::uint64_t pos = 0, packets = 0, maxBlock = 0;
    std::optional<std::uint64_t> granule;
    bool first = true;
    while (pos + 27 <= total && std::memcmp(&b[pos], "OggS", 4) == 0) {
        const std::uint64_t segments = b[pos + 26];
        if (pos + 27 + segments > total) break;
        std::uint64_t bodySize = 0;
        for (std::uint64_t i = 0; i < segments; ++i) {
            const std::uint8_t lace = b[pos + 27 + i];
            bodySize += lace;
            packets += lace < 255;
        }
        const std::uint64_t body = pos + 27 + segments;
        if (body + bodySize > total) break;  // a page cut short holds nothing to count
        if (first) {
            // 0x01 "vorbis", version (4), channels (1), rate (4), three bitrates (12), block sizes (1).
            if (bodySize < 30 || b[body] != 1 || std::memcmp(&b[body + 1], "vorbis", 6) != 0) return std::nullopt;
            clip.channels = b[body + 11];
            const std::uint32_t rate = U32(&b[body + 12]);
            if (clip.channels == 0 || rate == 0 || rate > kMaxSampleRate) return std::nullopt;
            clip.frequency = static_cast<int>(rate);
            const int largest = b[body + 28] >> 4;
            if (largest < 6 || largest > 13) return std::nullopt;  // the format allows 64 to 8192
            maxBlock = std::uint64_t{1} << largest;
            first = false;
        }
        const std::uint64_t g = U32(&b[pos + 6]) | (static_cast<std::uint64_t>(U32(&b[pos + 10])) << 32);
        if (g != ~0ull) granule = g;  // all ones: a page that ends no packet
        pos = body + bodySize;
    }
    if (first || !granule) return std::nullopt;
    // The three header packets decode to no sound.
    const std::uint64_t audioPackets = packets > 3 ? packets - 3 : 0;
    if (*granule / (maxBlock / 2) > audioPackets) {
        Log::Warning("audio clip claims " + std::to_string(*granule) + " samples but holds " +
                     std::to_string(audioPackets) + " packets");
        return std::nullopt;
    }
    clip.length = static_cast<double>(*granule) / clip.frequency;
    return clip;
}

std::string LastPart(const std::string& path) {
    auto pos = path.rfind('/');
    return pos == std::string::npos ? path : path.substr(pos + 1);
}
}  // namespace

void Resources::SetRoot(const fs::path& dir) {
    g_root = dir;
    ClearCache();
}
const fs::path& Resources::root() { return g_root; }

std::optional<fs::path> Resources::Resolve(const std::string& path, const std::vector<std::string>& extensions) {
    if (!SafeRelative(path)) return std::nullopt;
    std::error_code ec;
    for (const auto& ext : extensions) {
        fs::path candidate = g_root / (path + ext);
        if (fs::is_regular_file(candidate, ec)) return candidate;
    }
    fs::path exact = g_root / path;
    if (fs::is_regular_file(exact, ec)) return exact;
    return std::nullopt;
}

std::optional<std::string> Resources::LoadText(const std::string& path) {
    auto file = Resolve(path, {".xml", ".txt", ".tsv", ".json"});
    if (!file) return std::nullopt;
    auto bytes = ReadFile(*file);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

std::optional<std::vector<std::uint8_t>> Resources::LoadBytes(const std::string& path) {
    auto file = Resolve(path, {});
    return file ? ReadFile(*file) : std::nullopt;
}

std::optional<AudioClip> ReadClipInfo(const std::vector<std::uint8_t>& bytes) {
    if (auto wav = ReadWav(bytes)) return wav;
    return ReadOggVorbis(bytes);
}

std::optional<AudioClip> ReadClipInfo(const std::vector<std::uint8_t>& bytes, ClipFormat format) {
    return format == ClipFormat::Wav ? ReadWav(bytes) : ReadOggVorbis(bytes);
}

std::shared_ptr<AudioClip> Resources::LoadAudioClip(const std::string& path, double longestSeconds) {
    if (auto it = g_clips.find(path); it != g_clips.end()) return it->second;
    auto file = Resolve(path, {".ogg", ".wav"});
    if (!file) return nullptr;
    // The name says what the file must be; one that is something else is damaged.
    const std::string name = file->filename().string();
    auto endsWith = [&](const char* ext) { return name.size() >= 4 && name.compare(name.size() - 4, 4, ext) == 0; };
    std::optional<ClipFormat> format;
    if (endsWith(".wav")) format = ClipFormat::Wav;
    else if (endsWith(".ogg")) format = ClipFormat::OggVorbis;
    auto bytes = format ? ReadFile(*file) : std::nullopt;
    auto info = bytes ? ReadClipInfo(*bytes, *format) : std::nullopt;
    if (!info) {
        Log::Warning("not an audio clip: " + file->string());
        return nullptr;
    }
    // A length that cannot be right would hold up whatever waits for the clip to end.
    if (!(info->length >= 0 && info->length <= longestSeconds)) {
        Log::Warning("audio clip " + file->string() + " claims " + std::to_string(info->length) +
                     " s, longer than the " + std::to_string(longestSeconds) + " s it may last");
        return nullptr;
    }
    auto clip = std::make_shared<AudioClip>(*info);
    clip->name = LastPart(path);
    clip->file = file->string();
    g_clips[path] = clip;
    return clip;
}

std::shared_ptr<FontAsset> Resources::LoadFont(const std::string& path) {
    if (auto it = g_fonts.find(path); it != g_fonts.end()) return it->second;
    auto file = Resolve(path, {".ttf", ".otf"});
    if (!file) return nullptr;
    auto font = std::make_shared<FontAsset>(FontAsset{LastPart(path), file->string()});
    g_fonts[path] = font;
    return font;
}

std::optional<PictureSize> ReadPictureSize(const std::vector<std::uint8_t>& b) {
    static const std::uint8_t kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (b.size() >= 24 && std::memcmp(b.data(), kPng, 8) == 0 && std::memcmp(&b[12], "IHDR", 4) == 0) {
        const std::uint32_t w = U32BE(&b[16]), h = U32BE(&b[20]);
        if (w == 0 || h == 0 || w > 0x7fffffff || h > 0x7fffffff) return std::nullopt;
        return PictureSize{static_cast<int>(w), static_cast<int>(h)};
    }
    // JPEG: markers from the start of the image to the first start-of-frame, which holds the size.
    if (b.size() >= 4 && b[0] == 0xFF && b[1] == 0xD8) {
        std::size_t pos = 2;
        while (pos + 4 <= b.size()) {
            if (b[pos] != 0xFF) return std::nullopt;
            const std::uint8_t marker = b[pos + 1];
            if (marker == 0xFF) { ++pos; continue; }  // fill byte
            if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) { pos += 2; continue; }
            const std::size_t length = static_cast<std::size_t>(b[pos + 2] << 8 | b[pos + 3]);
            if (length < 2) return std::nullopt;
            const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
            if (frame) {
                if (length < 7 || pos + 9 > b.size()) return std::nullopt;
                const int h = b[pos + 5] << 8 | b[pos + 6], w = b[pos + 7] << 8 | b[pos + 8];
                if (w == 0 || h == 0) return std::nullopt;
                return PictureSize{w, h};
            }
            pos += 2 + length;
        }
    }
    return std::nullopt;
}

bool CarriesBledMark(const std::vector<std::uint8_t>& b) {
    static const std::uint8_t kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (b.size() < 8 || std::memcmp(b.data(), kPng, 8) != 0) return false;
    // Chunks of (32-bit length, type, body, CRC) up to the first pixels; 64-bit offsets, so a
    // damaged length ends the walk instead of wrapping.
    std::uint64_t pos = 8;
    while (pos + 12 <= b.size()) {
        const std::uint64_t length = U32BE(&b[pos]);
        const std::uint8_t* type = &b[pos + 4];
        if (std::memcmp(type, "blED", 4) == 0) return length >= 1 && pos + 12 + length <= b.size() && b[pos + 8] == 1;
        if (std::memcmp(type, "IDAT", 4) == 0 || std::memcmp(type, "IEND", 4) == 0) return false;
        pos += 12 + length;
    }
    return false;
}

namespace {
// Whatever SDL_image reads, as straight RGBA; empty when it cannot.
Image DecodeWithSdl(const std::vector<std::uint8_t>& bytes) {
    Image out;
    if (bytes.size() > static_cast<std::size_t>(INT32_MAX)) return out;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) return out;
    // The header check chose JPEG, so the JPEG loader alone reads it: IMG_Load_RW and even
    // IMG_LoadTyped_RW detect the type again, and give bytes holding "<svg" to the SVG reader.
    SDL_Surface* loaded = IMG_LoadJPG_RW(rw);
    SDL_RWclose(rw);
    if (!loaded) return out;
    // A picture with colours and alpha (every figure) comes from the decoder in the game's own
    // layout: one copy, not a conversion into a second surface and a copy out of that.
    SDL_Surface* rgba = loaded->format->format == SDL_PIXELFORMAT_RGBA32
                            ? loaded
                            : SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    if (rgba != loaded) SDL_FreeSurface(loaded);
    if (!rgba) return out;
    // Row by row into a buffer that is not zero-filled first: a surface's rows may be padded.
    const std::size_t rowBytes = static_cast<std::size_t>(rgba->w) * 4;
    out.width = rgba->w;
    out.height = rgba->h;
    out.rgba.reserve(rowBytes * static_cast<std::size_t>(rgba->h));
    for (int y = 0; y < rgba->h; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::size_t>(y) * static_cast<std::size_t>(rgba->pitch);
        out.rgba.insert(out.rgba.end(), row, row + rowBytes);
    }
    SDL_FreeSurface(rgba);
    return out;
}
}  // namespace

Image DecodePicture(const std::vector<std::uint8_t>& bytes) {
    Image out;
    // Only what the header shows to be a picture the game can use reaches the decoder: a header
    // claiming 60000x60000 would otherwise cost gigabytes before it failed.
    const std::optional<PictureSize> size = ReadPictureSize(bytes);
    if (!size) return out;
    if (size->width > kMaxPictureSide || size->height > kMaxPictureSide) {
        Log::Warning("picture of " + std::to_string(size->width) + "x" + std::to_string(size->height) +
                     " is larger than " + std::to_string(kMaxPictureSide) + " on a side");
        return out;
    }
    // A PNG (every picture the pipeline makes) goes to libpng straight into the picture's pixels;
    // anything else (a JPEG) through SDL_image.
    out = IsPng(bytes) ? DecodePng(bytes, size->width, size->height) : DecodeWithSdl(bytes);
    // The decoder must agree with the header that was checked.
    if (out.width != size->width || out.height != size->height) return Image{};
    out.bled = CarriesBledMark(bytes);
    return out;
}

Image DecodePictureHalved(const std::vector<std::uint8_t>& bytes) {
    const std::optional<PictureSize> size = ReadPictureSize(bytes);
    if (size && IsPng(bytes) && size->width <= kMaxPictureSide && size->height <= kMaxPictureSide) {
        Image out = DecodePngHalved(bytes, size->width, size->height);
        if (!out.empty()) {
            out.bled = CarriesBledMark(bytes);
            return out;
        }
    }
    // Not a palette PNG (or a damaged one, which fails here too): the whole picture, then halved.
    const Image whole = DecodePicture(bytes);
    if (whole.width < 2 || whole.height < 2) return {};
    return Halved(whole);
}

std::shared_ptr<const Image> Resources::LoadPicture(const std::string& path) {
    if (auto it = g_pictures.find(path); it != g_pictures.end()) return it->second;
    auto file = Resolve(path, {".png", ".jpg"});
    if (!file) return nullptr;
    auto bytes = ReadFile(*file);
    // The header tells the size; the pixels are decoded when first needed (drawn, cut): a scene
    // holds many pictures it shows only later, if ever (the reward's balloons and stars).
    const std::optional<PictureSize> size = bytes ? ReadPictureSize(*bytes) : std::nullopt;
    if (!size || size->width > kMaxPictureSide || size->height > kMaxPictureSide) {
        Log::Warning("not a picture: " + file->string());
        return nullptr;
    }
    auto img = std::make_shared<Image>();
    img->width = size->width;
    img->height = size->height;
    img->bled = CarriesBledMark(*bytes);
    img->encoded = std::make_shared<const std::vector<std::uint8_t>>(std::move(*bytes));
    std::shared_ptr<const Image> shared = std::move(img);
    g_pictures[path] = shared;
    return shared;
}

void Resources::UnloadUnusedAssets() {
    std::erase_if(g_clips, [](const auto& kv) { return kv.second.use_count() == 1; });
    std::erase_if(g_fonts, [](const auto& kv) { return kv.second.use_count() == 1; });
    std::erase_if(g_pictures, [](const auto& kv) { return kv.second.use_count() == 1; });
}

std::set<std::string> Resources::CachedClipFiles() {
    std::set<std::string> files;
    for (const auto& [path, clip] : g_clips) files.insert(clip->file);
    return files;
}

void Resources::ClearCache() {
    g_clips.clear();
    g_fonts.clear();
    g_pictures.clear();
}

}  // namespace engine
