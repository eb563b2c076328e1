#pragma once
// The photos a parent added, each in a file of its own in the data folder's "photos" folder, with
// the preferences' durability: a new file is written under a temporary name, synced and renamed
// into place, and the folder synced, so a crash or a full disk leaves every photo whole or absent.
// Photos stay on the device: nothing here sends or shows them anywhere.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/io/PhotoImport.h"

namespace engine {

class PrefsFiles;

struct StoredPhoto {
    int id = 0;
    int width = 0;
    int height = 0;
};

class PhotoStore {
public:
    // The folder the photos live in; without a call, the preferences' folder's "photos".
    static void Open(const std::filesystem::path& folder);
    static void Close();
    static std::filesystem::path folder();

    // The stored photos, oldest first; files that are not photos of the store are passed over.
    static const std::vector<StoredPhoto>& List();
    // Keeps an encoded photo of that size as a new file: NoSpace (the store unchanged) when it
    // cannot be written whole.
    static PhotoProblem Add(const std::vector<std::uint8_t>& encoded, int width, int height, int& id);
    static bool Remove(int id);
    // The photo's file, or none.
    static std::optional<std::vector<std::uint8_t>> Read(int id);

    // A file chosen from outside the game (a path, a dropped file), read whole when it is no
    // larger than kMaxPhotoFileBytes: Empty, TooLarge or NotAPicture (unreadable) otherwise.
    static PhotoProblem ReadOutsideFile(const std::filesystem::path& file, std::vector<std::uint8_t>& bytes);

    // The file steps every write goes through; null puts the real ones back. For tests.
    static void UseFiles(PrefsFiles* files);
};

}  // namespace engine
