/*
 * Keeps photos as numbered files in one folder and answers questions about them from a list held
 * in memory. The list is built by the first call that needs it, by scanning the folder, and is
 * then edited in step with each add and removal until the folder is opened or closed again. Adding
 * goes through the replaceable file steps and touches the list only once the file is in place.
 * Reading goes straight to the disk by number, without the list.
 */
#include "engine/io/PhotoStore.h"

#include <algorithm>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/io/Prefs.h"
#include "engine/io/PrefsFiles.h"
#include "engine/io/Resources.h"
#include "engine/platform/Host.h"

namespace engine {
namespace fs = std::filesystem;

namespace {
std::optional<fs::path> g_photoFolder;
// Unset means not scanned yet; an empty vector means scanned and nothing found.
std::optional<std::vector<StoredPhoto>> g_photoList;
PrefsFiles* g_photoFiles = nullptr;
// The highest number given in this run: a photo removed and another added never share one, so
// nothing kept under a photo's number (its textures) can show the wrong photo.
int g_highestId = 0;

PrefsFiles& PhotoFiles() {
    static PrefsFiles real;
    return g_photoFiles ? *g_photoFiles : real;
}

fs::path PhotoFile(int id, const std::string& extension) { return PhotoStore::folder() / (std::to_string(id) + extension); }

// "12.jpg" or "12.png" -> 12; 0 for any other name.
int IdOf(const fs::path& file) {
    // Six digits at most keep std::stoi in range (999999 is the largest number), and the digit
    // test refuses signs and spaces. A leftover "12.tmp" gives 0, so a scan ignores it.
    const std::string stem = file.stem().string(), ext = file.extension().string();
    if ((ext != ".jpg" && ext != ".png") || stem.empty() || stem.size() > 6) return 0;
    for (char c : stem)
        if (c < '0' || c > '9') return 0;
    return std::stoi(stem);
}

std::optional<fs::path> FileOf(int id) {
    for (const char* ext : {".jpg", ".png"}) {
        std::error_code ec;
        const fs::path p = PhotoFile(id, ext);
        if (fs::is_regular_file(p, ec)) return p;
    }
    return std::nullopt;
}

std::optional<std::vector<std::uint8_t>> ReadPhotoBytes(const fs::path& file) {
    std::error_code ec;
    const auto size = fs::file_size(file, ec);
    // Checked before the buffer is allocated, so an oversized file costs no memory.
    if (ec || size > kMaxPhotoFileBytes) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    // Fails too when the file could not be opened or has become shorter than the size just asked
    // for.
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) return std::nullopt;
    return bytes;
}

std::vector<StoredPhoto> Scan() {
    std::vector<StoredPhoto> out;
    std::error_code ec;
    // With the error code given, a missing folder ends the loop at once and yields an empty list
    // instead of throwing.
    for (fs::directory_iterator it(PhotoStore::folder(), ec), end; !ec && it != end; it.increment(ec)) {
        const int id = IdOf(it->path());
        if (id <= 0 || !it->is_regular_file(ec)) continue;
        const auto bytes = ReadPhotoBytes(it->path());
        const auto size = bytes ? ReadPictureSize(*bytes) : std::nullopt;
        if (!size) {
            Log::Warning("photos: " + it->path().filename().string() + " is no picture; passed over");
            continue;
        }
        out.push_back({id, size->width, size->height});
    }
    // Directory order is unspecified; List and Add rely on the last entry having the highest
    // number.
    std::sort(out.begin(), out.end(), [](const StoredPhoto& a, const StoredPhoto& b) { return a.id < b.id; });
    return out;
}
}  // namespace

void PhotoStore::Open(const fs::path& folder) {
    g_photoFolder = folder;
    g_photoList.reset();
    g_highestId = 0;
}

void PhotoStore::Close() {
    g_photoFolder.reset();
    g_photoList.reset();
    g_highestId = 0;
}

fs::path PhotoStore::folder() {
    if (g_photoFolder) return *g_photoFolder;
    const fs::path prefs = Prefs::file();
    return prefs.empty() ? fs::path() : prefs.parent_path() / "photos";
}

// The reference is to the shared list itself: Add and Remove change what it shows, and Open and
// Close end its life.
const std::vector<StoredPhoto>& PhotoStore::List() {
    if (!g_photoList) {
        g_photoList = folder().empty() ? std::vector<StoredPhoto>() : Scan();
        if (!g_photoList->empty()) g_highestId = std::max(g_highestId, g_photoList->back().id);
    }
    return *g_photoList;
}

PhotoProblem PhotoStore::Add(const std::vector<std::uint8_t>& encoded, int width, int height, int& id) {
    const fs::path dir = folder();
    if (dir.empty() || encoded.empty()) return PhotoProblem::NoSpace;
    const std::vector<StoredPhoto>& list = List();
    // With photos 3 and 7 stored the next is 8; if 8 is then removed, g_highestId still holds 8
    // and the next is 9.
    id = std::max(g_highestId, list.empty() ? 0 : list.back().id) + 1;
    const bool png = encoded.size() >= 8 && encoded[0] == 0x89 && encoded[1] == 'P';
    const fs::path target = PhotoFile(id, png ? ".png" : ".jpg");
    const fs::path temp = PhotoFile(id, ".tmp");
    std::error_code ec;
    const bool made = !fs::exists(dir, ec) && fs::create_directories(dir, ec);
    std::string error;
    PrefsFiles& files = PhotoFiles();
    const std::string content(encoded.begin(), encoded.end());
    // Each step runs only if the one before succeeded, so the final name never appears before the
    // content is synced. A folder just created needs its parent synced as well, or its own entry
    // could be lost.
    const bool written = !ec && files.Write(temp, content, error) && files.Sync(temp, error) &&
                         files.Rename(temp, target, error) && files.SyncFolder(dir, error) &&
                         (!made || files.SyncFolder(dir.parent_path(), error));
    if (!written) {
        // The rename may have succeeded before a folder sync failed, so the final name is removed
        // too; otherwise a later scan would list a photo reported as refused.
        files.Remove(temp);
        files.Remove(target);
        Log::Warning("photos: photo " + std::to_string(id) + " could not be kept: " + (ec ? ec.message() : error));
        return PhotoProblem::NoSpace;
    }
    // The List call above has filled g_photoList, and the new number is the highest, so appending
    // keeps the order.
    g_photoList->push_back({id, width, height});
    g_highestId = id;
    StorageWritten();
    return PhotoProblem::None;
}

bool PhotoStore::Remove(int id) {
    const auto file = FileOf(id);
    if (!file) return false;
    PhotoFiles().Remove(*file);
    std::string error;
    PhotoFiles().SyncFolder(folder(), error);
    // An unscanned list needs no edit: the scan will no longer find the file. g_highestId stays as
    // it is, so the number is not given again.
    if (g_photoList) g_photoList->erase(std::remove_if(g_photoList->begin(), g_photoList->end(), [id](const StoredPhoto& p) { return p.id == id; }),
                              g_photoList->end());
    StorageWritten();
    return true;
}

std::optional<std::vector<std::uint8_t>> PhotoStore::Read(int id) {
    const auto file = FileOf(id);
    return file ? ReadPhotoBytes(*file) : std::nullopt;
}

PhotoProblem PhotoStore::ReadOutsideFile(const fs::path& file, std::vector<std::uint8_t>& bytes) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) return PhotoProblem::NotAPicture;
    const auto size = fs::file_size(file, ec);
    // Must come before the size tests: on failure file_size returns the largest value, which would
    // pass for TooLarge.
    if (ec) return PhotoProblem::NotAPicture;
    if (size == 0) return PhotoProblem::Empty;
    if (size > kMaxPhotoFileBytes) return PhotoProblem::TooLarge;
    auto read = ReadPhotoBytes(file);
    if (!read) return PhotoProblem::NotAPicture;
    bytes = std::move(*read);
    return PhotoProblem::None;
}

// The pointer is not owned, so the object must outlive its use here. Only writes, syncs, renames
// and removals go through it; scans and reads use the real disk.
void PhotoStore::UseFiles(PrefsFiles* files) { g_photoFiles = files; }

}  // namespace engine
