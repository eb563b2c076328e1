/*
 * Turns a picture file into a stored photo, and stored photos back into images for puzzles and
 * thumbnails. Adding has two steps, so that a parent can choose the frame between them:
 * ReadPhotoDraft reads and decodes, then KeepPhoto crops, encodes and stores. The list and the
 * bytes stay with PhotoStore, and no copy is held here. The last part remembers the finished
 * puzzle's grid as text in the preferences and turns it to suit a photo's shape.
 */
#include "game/photos/PhotoAlbum.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/io/Prefs.h"
#include "game/pages/PageKit.h"

namespace yapboz {
using namespace engine;

PhotoDraft ReadPhotoDraft(const std::string& file) {
    PhotoDraft draft;
    // Asked first, so that a full album is reported without reading and decoding the file.
    if (static_cast<int>(PhotoStore::List().size()) >= kMaxPhotos) {
        draft.problem = PhotoProblem::AlbumFull;
        return draft;
    }
    std::vector<std::uint8_t> bytes;
    draft.problem = PhotoStore::ReadOutsideFile(file, bytes);
    if (draft.problem != PhotoProblem::None) return draft;
    DecodedPhoto decoded = DecodePhoto(bytes, kPhotoSide);
    draft.problem = decoded.problem;
    draft.upright = std::move(decoded.image);
    return draft;
}

PhotoProblem KeepPhoto(const Image& upright, float position, int& id) {
    // Counted again, as the album may have filled up since the draft was read.
    if (static_cast<int>(PhotoStore::List().size()) >= kMaxPhotos) return PhotoProblem::AlbumFull;
    const Image framed = FittedTo(upright, kPhotoSide, FrameOf(upright.width, upright.height, position));
    const std::vector<std::uint8_t> encoded = EncodePhoto(framed);
    if (encoded.empty()) return PhotoProblem::Damaged;
    return PhotoStore::Add(encoded, framed.width, framed.height, id);
}

PhotoProblem AddPhotoFile(const std::string& file, int& id) {
    PhotoDraft draft = ReadPhotoDraft(file);
    if (draft.problem != PhotoProblem::None) return draft.problem;
    return KeepPhoto(draft.upright, 0.5f, id);
}

bool RemovePhoto(int id) { return PhotoStore::Remove(id); }

bool HasPhotos() { return !PhotoStore::List().empty(); }

std::shared_ptr<const Image> LoadPhoto(int id, int side) {
    const auto bytes = PhotoStore::Read(id);
    // An id the store has no bytes for gives null quietly; bytes that cannot be decoded are logged
    // as well.
    if (!bytes) return nullptr;
    DecodedPhoto decoded = DecodePhoto(*bytes, side);
    if (decoded.problem != PhotoProblem::None) {
        Log::Warning("photos: photo " + std::to_string(id) + " cannot be read (" + PhotoProblemName(decoded.problem) + ")");
        return nullptr;
    }
    Image fitted = FittedTo(decoded.image, side);
    return std::make_shared<const Image>(std::move(fitted));
}

Image RoundedPhoto(const Image& photo) {
    if (!photo.hasPixels()) return photo;
    // A clear margin all round, so that the cutter's sticker (its border about 2.2% of the larger
    // side) runs round the corners as on a sticker rather than being cut off at the picture's edge.
    const int margin = static_cast<int>(std::ceil(std::max(photo.width, photo.height) * kPhotoMargin));
    // A photo of 1024x768 gets a margin of 41 (40.96 rounded up) and so a picture of 1106x850. The
    // margin keeps the clear pixels that blank gives it, as the loop writes only inside it.
    Image out = Image::blank(photo.width + 2 * margin, photo.height + 2 * margin);
    // A corner a tenth of the shorter side; only the pixels near a corner can be cut.
    const float radius = std::min(photo.width, photo.height) * 0.1f;
    const float w = static_cast<float>(photo.width), h = static_cast<float>(photo.height);
    // One pixel more than the radius rounded up: 768 on the shorter side gives a radius of 76.8
    // and a band of 78. Outside the four corner squares the coverage is 1, so the sixteen samples
    // are spared there.
    const int band = static_cast<int>(std::ceil(radius)) + 1;
    for (int y = 0; y < photo.height; ++y) {
        const bool cornerRow = y < band || y >= photo.height - band;
        for (int x = 0; x < photo.width; ++x) {
            std::uint8_t* p = out.at(x + margin, y + margin);
            std::copy_n(photo.at(x, y), 4, p);
            if (cornerRow && (x < band || x >= photo.width - band))
                p[3] = static_cast<std::uint8_t>(std::lround(p[3] * pages::RoundedCoverage(x, y, w, h, radius)));
        }
    }
    return out;
}

PhotoMessage MessageFor(PhotoProblem problem) {
    switch (problem) {
    case PhotoProblem::TooLarge: return {"foto_cok_buyuk", "Pictures/UI/no-entry"};
    case PhotoProblem::NoSpace: return {"foto_yer_yok", "Pictures/UI/floppy-disk"};
    case PhotoProblem::AlbumFull: return {"foto_sinir", "Pictures/UI/framed-picture"};
    // Whatever has no message of its own, a damaged file among them, is told as a photo that
    // cannot be read.
    default: return {"foto_okunamadi", "Pictures/UI/warning"};
    }
}

namespace {
bool ParseRememberedGrid(const std::string& text, int& columns, int& rows) {
    const std::size_t x = text.find('x');
    // The longest grid allowed is "12x12", five characters. The limit also keeps the numbers short
    // enough for stoi, which would throw on a number too large for an int.
    if (x == std::string::npos || x == 0 || x + 1 >= text.size() || text.size() > 5) return false;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (i != x && (text[i] < '0' || text[i] > '9')) return false;
    columns = std::stoi(text.substr(0, x));
    rows = std::stoi(text.substr(x + 1));
    return columns >= 1 && rows >= 1 && columns <= 12 && rows <= 12;
}
}  // namespace

std::pair<int, int> PhotoGrid(int width, int height) {
    int columns = 2, rows = 2;
    // The parser may have written its numbers before it refuses them, as with "99x2", so both are
    // set back to 2 here.
    if (!ParseRememberedGrid(Prefs::GetString(kPhotoGridKey), columns, rows)) columns = rows = 2;
    const int longer = std::max(columns, rows), shorter = std::min(columns, rows);
    // A remembered "3x2" gives 3 columns and 2 rows for a wide photo, and 2 columns and 3 rows for
    // a tall one; a square photo counts as wide.
    return width >= height ? std::make_pair(longer, shorter) : std::make_pair(shorter, longer);
}

void RememberFinishedGrid(int columns, int rows) {
    const std::string grid = std::to_string(columns) + "x" + std::to_string(rows);
    if (Prefs::GetString(kPhotoGridKey) != grid) Prefs::SetString(kPhotoGridKey, grid);
}

}  // namespace yapboz
