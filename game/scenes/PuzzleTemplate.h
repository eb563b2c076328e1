#pragma once
// The puzzle template: turns one catalogue entry into a puzzle scene. It cuts the figure picture
// into jigsaw pieces with shadows, puts a place marker where each piece belongs and lays the
// pieces out around the figure, and adds the main camera with its controller, the opening
// sequence, the faint silhouette and the name label. Also the object templates a puzzle uses.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/io/Image.h"
#include "game/jigsaw/JigsawCutter.h"
#include "game/catalogue/Catalogue.h"

namespace yapboz {

class MainCameraComponents;
class LevelBaslangic;

// Half the view height on every screen.
inline constexpr float kCameraSize = 7.5644445f;
// World units spanned by the figure picture's larger side. Its content (inside a thin transparent
// border) comes to about 9.2 units: big on a phone, yet nine pieces still lie clear around it on 4:3.
inline constexpr float kFigureWorldSize = 9.8f;
// Screen pixels per world unit on the 1920x1080 reference screen.
inline constexpr float kReferencePixelsPerUnit = 1080.0f / (2 * kCameraSize);
// The narrowest piece a small child's fingers and eyes can take, reference pixels: every
// catalogue grid gives pieces at least this wide on every figure (the catalogue's tests hold it).
inline constexpr float kMinPieceSide = 120;
// How fast a held piece follows the finger (per second): at 60 frames a second a finger moving
// 1000 px/s leads the piece by under 40 px, close enough that a quick drag lands where it ends,
// and still a soft follow.
inline constexpr float kDragDamping = 18;
// The pick-up and give-back sounds stay well under the voices and the snap.
inline constexpr float kTouchSoundVolume = 0.5f;
// Scattered pieces stay this far from the screen's edges, reference pixels.
inline constexpr float kEdgeMargin = 40;
inline constexpr const char* kSnappingSoundTemplate = "Prefabs/SnappingSound";
inline constexpr const char* kStarBurstTemplate = "Prefabs/yildiz_particle";
inline constexpr const char* kSnapSound = "Sounds/snap";
inline constexpr const char* kStarPicture = "Pictures/UI/star";

// Sorting orders, bottom to top: silhouette, placed pieces (Yapisma), shadows, loose pieces;
// held pieces go to 99/100 (DragKod). Bursts are drawn over the sprites, this one above others.
inline constexpr int kSilhouetteLayer = 0;
inline constexpr int kShadowLayer = 2;
inline constexpr int kPieceLayer = 3;
inline constexpr int kStarBurstLayer = 110;

// What a built puzzle scene holds, for the steps that add to it.
struct PuzzleScene {
    PuzzleEntry entry;
    std::shared_ptr<const engine::Image> picture;  // null when the picture could not be read
    float pixelsPerUnit = 100;                     // of the figure picture and every piece
    engine::Vec2 figureCentre{};                   // world centre of the assembled picture
    engine::Object* camera = nullptr;
    MainCameraComponents* controller = nullptr;
    LevelBaslangic* opening = nullptr;
    std::vector<engine::Object*> pieces;           // "parca (1)".., at their scattered positions
    std::vector<engine::Object*> backs;            // "back (1)".., where each piece belongs
    engine::Object* silhouette = nullptr;
    engine::Object* nameLabel = nullptr;           // "hayvan_adi_text", label hidden
};

// "Prefabs/SnappingSound" and the star burst.
void RegisterPuzzleTemplates(engine::Engine& engine);
// The templates and one scene per catalogue entry.
void RegisterPuzzleScenes(engine::Engine& engine);

// Builds the puzzle of `entry` into the scene being built, from `picture` (a figure on a
// transparent background); reads LoadPuzzlePicture(entry.picture) when `picture` is null.
PuzzleScene BuildPuzzleScene(const PuzzleEntry& entry, std::shared_ptr<const engine::Image> picture = nullptr);

// Where the asset pipeline puts a figure's copy rendered at a quality level's picture size:
// "Pictures/Figures512/kedi" for "Pictures/Figures/kedi" at 512; empty for a picture elsewhere.
std::string FigureCopyPath(const std::string& figure, int side);

// The picture a puzzle is cut from at the current quality level, with the resource path it was
// read from. The figure's copy at the level's picture size serves when it was shipped and reads
// well (a quarter of the pixels to decode and none to halve); otherwise the figure, halved to
// that size when larger. Null when neither can be read.
struct PuzzlePicture {
    std::shared_ptr<const engine::Image> image;  // shared, for the whole figure of the reward
    std::string path;
    // Its pixels in a picture of their own, for the cut to change: decoding them here leaves the
    // shared picture without them until the reward shows it.
    engine::Image pixels;
};
PuzzlePicture LoadPuzzlePicture(const std::string& figure);

// The seed a puzzle is cut and laid out with: the same on every platform for the same name.
// Half the width the main camera shows: its height is fixed, so a wider screen shows more, and
// layouts count on no less than a 4:3 screen's.
float VisibleHalfWidth();
// Figure picture pixels per world unit: the picture's larger side spans kFigureWorldSize.
float FigurePixelsPerUnit(const engine::Image& picture);

// The pieces of a puzzle's picture, cut for a child's hands at the figure's size on screen.
std::vector<JigsawPiece> CutPuzzlePieces(const engine::Image& picture, int columns, int rows, std::uint32_t seed);

// A puzzle's pieces and silhouette ready to become sprites. The pictures live in the shared
// images; each piece keeps its sizes and places only (its own pictures are left without pixels).
struct PreparedCut {
    std::vector<JigsawPiece> pieces;
    std::vector<std::shared_ptr<const engine::Image>> images, shadows;
    std::shared_ptr<const engine::Image> silhouette;
    int silhouetteScale = 1;  // figure pixels per silhouette pixel
    float referenceScale = 1; // pixels of the 1920x1080 reference screen per figure pixel
};

// Figure pixels per pixel of the shadows and of the silhouette at the current quality. Both are
// soft: at half the resolution, drawn twice as large with linear filtering, they look the same
// for a quarter of the work and memory. Drawn with nearest filtering their blocks would show.
int SoftPictureScale();

// The prepared cut of a picture at a grid and seed. The same picture, grid and seed give the same
// pieces, so the last cut is kept for the run and opening the same puzzle again reuses it (and
// its textures). The picture is the same when it is the same picture object, or when both were
// read from the same resource path and have the same size. A cut is made from `pixels` (the
// picture's own, changed in place), or from a copy of the picture's when they are not given.
std::shared_ptr<const PreparedCut> PreparePuzzleCut(const std::shared_ptr<const engine::Image>& picture,
                                                    const std::string& path, engine::Image pixels, int columns,
                                                    int rows, std::uint32_t seed);
// How many times PreparePuzzleCut actually cut, for tests and measuring.
int PuzzleCutsMade();
// Each piece's opaque area in the last prepared cut (the open puzzle's), in pixels of the
// 1920x1080 reference screen, in the pieces' order.
std::vector<long long> LastCutPieceAreas();
// Pixels of the 1920x1080 reference screen per pixel of a figure picture.
float ReferencePixelsPerFigurePixel(const engine::Image& picture);

std::uint32_t PuzzleSeed(const std::string& scene);

}  // namespace yapboz
