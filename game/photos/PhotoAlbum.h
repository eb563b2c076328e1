#pragma once
// The family's own pictures as the game sees them: what a parent may add (at most kMaxPhotos, each
// framed and shrunk for a puzzle), the pictures a photo puzzle and its thumbnail are made of, and
// how many pieces a photo puzzle has: the grid of the last puzzle the child finished.
#include <memory>
#include <string>
#include <utility>

#include "engine/io/Image.h"
#include "engine/io/PhotoImport.h"
#include "engine/io/PhotoStore.h"

namespace yapboz {

inline constexpr int kMaxPhotos = 30;
// The longer side a kept photo has at most.
inline constexpr int kPhotoSide = 1024;
// The photo page and the one scene every photo puzzle is played in.
inline constexpr const char* kPhotoPage = "fotograflarimiz";
inline constexpr const char* kPhotoPuzzleScene = "fotograf_yapboz";
// Where the grid of the last finished puzzle is kept ("3x2").
inline constexpr const char* kPhotoGridKey = "photo_grid";

// A photo read for the parent's preview: upright, not yet framed; or why it cannot be added.
struct PhotoDraft {
    engine::Image upright;
    engine::PhotoProblem problem = engine::PhotoProblem::None;
};
PhotoDraft ReadPhotoDraft(const std::string& file);
// Frames the draft at `position` (0..1 along the side that is cut), shrinks and keeps it.
engine::PhotoProblem KeepPhoto(const engine::Image& upright, float position, int& id);
// Both at once, framed at the centre: what `--add-photo` and the scripts do after the gate.
engine::PhotoProblem AddPhotoFile(const std::string& file, int& id);
bool RemovePhoto(int id);
bool HasPhotos();

// A kept photo read at most `side` on its longer side; null when it cannot be read.
std::shared_ptr<const engine::Image> LoadPhoto(int id, int side);
// The photo as a puzzle is cut from it: its corners rounded off into clear pixels, inside a clear
// margin of this share of its larger side on every side.
inline constexpr float kPhotoMargin = 0.04f;
engine::Image RoundedPhoto(const engine::Image& photo);

// The interface text (a key of the language files) and the picture that tell a parent why a photo
// was refused.
struct PhotoMessage {
    const char* key;
    const char* picture;
};
PhotoMessage MessageFor(engine::PhotoProblem problem);

// The pieces of a photo puzzle: the last finished puzzle's grid (2x2 before any), its longer side
// along the photo's longer side.
std::pair<int, int> PhotoGrid(int width, int height);
void RememberFinishedGrid(int columns, int rows);

// The photo the photo puzzle scene plays next.
struct PhotoPuzzleChoice {
    static inline int id = 0;
};

}  // namespace yapboz
