#include "engine/io/Resources.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <map>

#include "engine/core/Log.h"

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
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::uint32_t U32(const std::uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24); }
std::uint16_t U16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

std::optional<AudioClip> ReadWav(const std::vector<std::uint8_t>& b) {
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0)
        return std::nullopt;
    AudioClip clip;
    int bytesPerFrame = 0;
    std::size_t pos = 12;
    while (pos + 8 <= b.size()) {
        std::uint32_t size = U32(&b[pos + 4]);
        const std::uint8_t* body = &b[pos + 8];
        std::size_t avail = b.size() - (pos + 8);
        if (std::memcmp(&b[pos], "fmt ", 4) == 0 && size >= 16 && avail >= 16) {
            clip.channels = U16(body + 2);
            clip.frequency = static_cast<int>(U32(body + 4));
            bytesPerFrame = U16(body + 12);
        } else if (std::memcmp(&b[pos], "data", 4) == 0) {
            if (clip.frequency <= 0 || bytesPerFrame <= 0) return std::nullopt;
            std::size_t dataSize = std::min<std::size_t>(size, avail);  // a truncated file plays what it has
            clip.length = static_cast<double>(dataSize / static_cast<std::size_t>(bytesPerFrame)) / clip.frequency;
            return clip;
        }
        pos += 8 + size + (size & 1);
    }
    return std::nullopt;
}

std::optional<AudioClip> ReadOggVorbis(const std::vector<std::uint8_t>& b) {
    if (b.size() < 58 || std::memcmp(b.data(), "OggS", 4) != 0) return std::nullopt;
    // First page holds the identification header: 0x01 "vorbis" version channels rate.
    std::size_t segments = b[26];
    std::size_t packet = 27 + segments;
    if (packet + 16 > b.size() || b[packet] != 1 || std::memcmp(&b[packet + 1], "vorbis", 6) != 0) return std::nullopt;
    AudioClip clip;
    clip.channels = b[packet + 11];
    clip.frequency = static_cast<int>(U32(&b[packet + 12]));
    if (clip.frequency <= 0) return std::nullopt;
    // The last page's granule position is the number of samples per channel.
    for (std::size_t i = b.size() - 27 + 1; i-- > 0;) {
        if (b[i] == 'O' && std::memcmp(&b[i], "OggS", 4) == 0) {
            std::uint64_t granule = U32(&b[i + 6]) | (static_cast<std::uint64_t>(U32(&b[i + 10])) << 32);
            if (granule == ~0ull) continue;  // a page that ends no packet
            clip.length = static_cast<double>(granule) / clip.frequency;
            return clip;
        }
    }
    return std::nullopt;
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

std::shared_ptr<AudioClip> Resources::LoadAudioClip(const std::string& path) {
    if (auto it = g_clips.find(path); it != g_clips.end()) return it->second;
    auto file = Resolve(path, {".ogg", ".wav"});
    if (!file) return nullptr;
    auto bytes = ReadFile(*file);
    auto info = bytes ? ReadClipInfo(*bytes) : std::nullopt;
    if (!info) {
        Log::Warning("not an audio clip: " + file->string());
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

Image DecodePicture(const std::vector<std::uint8_t>& bytes) {
    Image out;
    if (bytes.empty()) return out;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) return out;
    SDL_Surface* loaded = IMG_Load_RW(rw, 1);
    if (!loaded) return out;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return out;
    out = Image::blank(rgba->w, rgba->h);
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(out.at(0, y), static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch,
                    static_cast<std::size_t>(rgba->w) * 4);
    SDL_FreeSurface(rgba);
    return out;
}

std::shared_ptr<const Image> Resources::LoadPicture(const std::string& path) {
    if (auto it = g_pictures.find(path); it != g_pictures.end()) return it->second;
    auto file = Resolve(path, {".png", ".jpg"});
    if (!file) return nullptr;
    auto bytes = ReadFile(*file);
    Image img = bytes ? DecodePicture(*bytes) : Image{};
    if (img.empty()) {
        Log::Warning("not a picture: " + file->string());
        return nullptr;
    }
    auto shared = std::make_shared<const Image>(std::move(img));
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
