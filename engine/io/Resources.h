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

// Voices, calls and effects all end within a minute; music passes a limit of its own.
inline constexpr double kLongestShortClip = 60;
// The largest picture side the game can use (a texture's limit on the phones it runs on).
inline constexpr int kMaxPictureSide = 4096;

class Resources {
public:
    static void SetRoot(const std::filesystem::path& dir);
    static const std::filesystem::path& root();

    // The file behind a resource path: the path itself, or with one of the extensions.
    static std::optional<std::filesystem::path> Resolve(const std::string& path,
                                                        const std::vector<std::string>& extensions);

    static std::optional<std::string> LoadText(const std::string& path);
    static std::optional<std::vector<std::uint8_t>> LoadBytes(const std::string& path);
    // A clip whose file is not what its extension says, or that would last longer than
    // `longestSeconds`, is logged and not loaded: to the game it has no length at all.
    static std::shared_ptr<AudioClip> LoadAudioClip(const std::string& path, double longestSeconds = kLongestShortClip);
    static std::shared_ptr<FontAsset> LoadFont(const std::string& path);
    // A picture by its header: size and bled mark now, pixels decoded on first use
    // (Image::EnsurePixels), so a picture never drawn costs only its file's bytes. Null when the
    // file is missing, not a PNG or JPEG, or too large.
    static std::shared_ptr<const Image> LoadPicture(const std::string& path);

    // Drops cached assets that nothing else holds.
    static void UnloadUnusedAssets();
    // The files of the audio clips still cached.
    static std::set<std::string> CachedClipFiles();
    static void ClearCache();
};

enum class ClipFormat { Wav, OggVorbis };
// Clip length from a WAV or Ogg Vorbis file's own headers, from the sound the file really holds;
// nullopt when it is not that format (or, without a format, neither).
std::optional<AudioClip> ReadClipInfo(const std::vector<std::uint8_t>& bytes, ClipFormat format);
std::optional<AudioClip> ReadClipInfo(const std::vector<std::uint8_t>& bytes);

struct PictureSize {
    int width = 0;
    int height = 0;
};
// The size a PNG or JPEG header claims, read without decoding; nullopt for anything else.
std::optional<PictureSize> ReadPictureSize(const std::vector<std::uint8_t>& bytes);
// True for a PNG that the asset pipeline marked as bled (a "blED" chunk before its pixels): its
// clear pixels already carry the colour of their neighbours.
bool CarriesBledMark(const std::vector<std::uint8_t>& bytes);
// A PNG or JPEG into RGBA, marked bled when the file says so; an empty image on failure or when a side is over kMaxPictureSide
// (logged), which the header shows before anything is decoded.
Image DecodePicture(const std::vector<std::uint8_t>& bytes);
// The same picture halved (Halved), a palette PNG (every figure) straight from its rows: the
// whole picture is never made. Empty as DecodePicture is, and for a picture under 2 on a side.
Image DecodePictureHalved(const std::vector<std::uint8_t>& bytes);

}  // namespace engine
