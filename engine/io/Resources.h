#pragma once
// Assets by resource path ("Sesler/Turkish/Tebrikler/mukemmel", "DilDosyalari/tr_ui"): the path
// names a file under the resources folder without its extension. A missing or unreadable resource
// is an empty result, never a crash; paths that try to leave the folder are refused.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/io/Image.h"

namespace engine {

struct AudioClip {
    std::string name;         // last part of the resource path
    std::string file;         // the file on disk
    double length = 0;        // seconds, read from the file
    int frequency = 0;
    int channels = 0;
};

struct FontAsset {
    std::string name;         // "ArapcaFontAsset", ...
    std::string file;
};

class Resources {
public:
    static void SetRoot(const std::filesystem::path& dir);
    static const std::filesystem::path& root();

    // The file behind a resource path: the path itself, or with one of the extensions.
    static std::optional<std::filesystem::path> Resolve(const std::string& path,
                                                        const std::vector<std::string>& extensions);

    static std::optional<std::string> LoadText(const std::string& path);
    static std::optional<std::vector<std::uint8_t>> LoadBytes(const std::string& path);
    static std::shared_ptr<AudioClip> LoadAudioClip(const std::string& path);
    static std::shared_ptr<FontAsset> LoadFont(const std::string& path);
    static std::shared_ptr<const Image> LoadPicture(const std::string& path);

    // Drops cached assets that nothing else holds.
    static void UnloadUnusedAssets();
    // The files of the audio clips still cached.
    static std::set<std::string> CachedClipFiles();
    static void ClearCache();
};

// Clip length from a WAV or Ogg Vorbis file's own headers; nullopt when it is neither.
std::optional<AudioClip> ReadClipInfo(const std::vector<std::uint8_t>& bytes);
// PNG (and whatever else the picture loader reads) into RGBA; empty image on failure.
Image DecodePicture(const std::vector<std::uint8_t>& bytes);

}  // namespace engine
