#include "game/scenes/PuzzleTemplate.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/io/Resources.h"
#include "engine/platform/QualitySettings.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Template.h"
#include "engine/ui/Text.h"
#include "game/device/DeviceObjects.h"
#include "game/puzzle/DestoySnappingSoundObject.h"
#include "game/puzzle/DragKod.h"
#include "game/puzzle/IpucuKod.h"
#include "game/puzzle/LevelBaslangic.h"
#include "game/puzzle/MainCameraComponents.h"
#include "game/puzzle/ParcaSesi.h"
#include "game/puzzle/Yapisma.h"
#include "game/jigsaw/JigsawCutter.h"
#include "game/pages/PageKit.h"
#include "game/pages/PuzzleBackButton.h"
#include "game/photos/PhotoScenes.h"
#include "game/scenes/RewardObjects.h"
#include "game/jigsaw/ScatterLayout.h"

namespace yapboz {

namespace {

using engine::Object;
using engine::SpriteRenderer;
using engine::Vec3;
using WorldVec = engine::Vec2;  // ScatterLayout has its own Vec2

// How far the shadow falls from its piece (light from the top left), world units.
constexpr WorldVec kShadowDrop{0.07f, -0.11f};
constexpr WorldVec kNameLabelOffset{0, -6.3f};  // below the figure, from its centre
// The back button with its corner margin, in world units.
constexpr float kCornerButtonsWorld = (pages::kCornerMargin + pages::kCornerButton) / kReferencePixelsPerUnit;

std::string Numbered(const char* stem, std::size_t i) { return std::string(stem) + " (" + std::to_string(i + 1) + ")"; }

void MakeCamera(PuzzleScene& s) {
    s.camera = Object::Create("Main Camera");
    s.camera->tag("MainCamera");
    s.camera->AddComponent<engine::Camera>()->orthographicSize = kCameraSize;
    FitToScreen(s.camera);
    s.controller = s.camera->AddComponent<MainCameraComponents>();
    s.controller->sonraki_sahne = s.entry.next;
    s.controller->yildiz_particle = engine::LoadTemplate(kStarBurstTemplate);
    s.camera->AddComponent<IpucuKod>();  // before the pieces, so its every-frame step runs first
}

SpriteRenderer* AddSprite(Object* o, std::shared_ptr<const engine::Image> image, float pixelsPerUnit, const std::string& path,
                          int order) {
    auto* sr = o->AddComponent<SpriteRenderer>();
    sr->sprite = engine::Sprite::Make(std::move(image), pixelsPerUnit, path);
    sr->sortingOrder = order;
    return sr;
}

void AddSilhouette(PuzzleScene& s, const PreparedCut& cut) {
    s.silhouette = Object::Create("silhouette");
    s.silhouette->transform().position(Vec3(s.figureCentre));
    AddSprite(s.silhouette, cut.silhouette, s.pixelsPerUnit / static_cast<float>(cut.silhouetteScale), s.entry.scene + "/silhouette", kSilhouetteLayer);
}

// The piece's centre relative to the picture's centre, in world units (pictures run top down).
WorldVec PieceOffset(const JigsawPiece& p, const engine::Image& picture, float ppu) {
    return {(p.centerX - picture.width * 0.5f) / ppu, (picture.height * 0.5f - p.centerY) / ppu};
}

std::vector<WorldVec> ScatterAround(const PuzzleScene& s, const std::vector<JigsawPiece>& cut,
                                    const std::vector<WorldVec>& homes) {
    ScatterInput in;
    // A new layout every time the puzzle opens (one --seed repeats them all); the cut stays the
    // same, so the puzzle is still the puzzle the child knows.
    in.seed = static_cast<std::uint32_t>(engine::Random::NextBits());
    in.snapDistance = s.controller->yapisma_distance;
    // The whole visible width: wide screens spread the pieces further apart.
    const float halfWidth = VisibleHalfWidth();
    in.view = {-halfWidth, -kCameraSize, halfWidth, kCameraSize};
    in.margin = kEdgeMargin / kReferencePixelsPerUnit;
    // The back button's corner: the only button on screen while pieces lie about (the star counter
    // and the end screen's buttons come once the last piece is in).
    in.buttons = {{-halfWidth, kCameraSize - kCornerButtonsWorld, -halfWidth + kCornerButtonsWorld, kCameraSize}};
    in.buttonMargin = in.margin;
    bool first = true;
    for (std::size_t i = 0; i < cut.size(); ++i) {
        const float w = cut[i].image.width / s.pixelsPerUnit, h = cut[i].image.height / s.pixelsPerUnit;
        in.sizes.push_back({w, h});
        in.homes.push_back({homes[i].x, homes[i].y});
        const WorldRect r{homes[i].x - w / 2, homes[i].y - h / 2, homes[i].x + w / 2, homes[i].y + h / 2};
        if (first) in.figure = r;
        in.figure = {std::min(in.figure.minX, r.minX), std::min(in.figure.minY, r.minY),
                     std::max(in.figure.maxX, r.maxX), std::max(in.figure.maxY, r.maxY)};
        first = false;
    }
    const ScatterResult laid = ScatterPieces(in);
    if (!laid.clear) engine::Log::Warning("puzzle " + s.entry.scene + ": scattered pieces overlap");
    std::vector<WorldVec> out;
    for (const auto& p : laid.positions) out.push_back({p.x, p.y});
    return out;
}

// One quiet player for each of the two touch sounds, shared by every piece.
engine::AudioSource* MakeTouchSound(const char* name, const char* clip) {
    Object* o = Object::Create(name);
    auto* audio = o->AddComponent<engine::AudioSource>();
    audio->clip = engine::Resources::LoadAudioClip(clip);
    audio->volume = kTouchSoundVolume;
    return audio;
}

void MakePieces(PuzzleScene& s, const PreparedCut& prepared) {
    const std::vector<JigsawPiece>& cut = prepared.pieces;
    engine::AudioSource* pickup = MakeTouchSound("parca_alma_sesi", "Sounds/pickup");
    engine::AudioSource* putback = MakeTouchSound("parca_birakma_sesi", "Sounds/putback");
    std::vector<WorldVec> homes;
    for (const auto& p : cut) homes.push_back(s.figureCentre + PieceOffset(p, *s.picture, s.pixelsPerUnit));
    const std::vector<WorldVec> scattered = ScatterAround(s, cut, homes);
    const float ppu = s.pixelsPerUnit;

    for (std::size_t i = 0; i < cut.size(); ++i) {
        const JigsawPiece& p = cut[i];
        Object* back = Object::Create(Numbered("back", i));
        back->transform().position(Vec3(homes[i]));
        s.backs.push_back(back);

        Object* piece = Object::Create(Numbered("parca", i));
        piece->tag("parca");
        piece->transform().position(Vec3(scattered[i]));
        AddSprite(piece, prepared.images[i], ppu, s.entry.scene + "/" + piece->name(), kPieceLayer);

        // The shadow is padded by its blur; its centre sits off the piece's centre by that padding.
        Object* shadow = Object::Create("golge", piece);
        const float shadowScale = static_cast<float>(p.shadowScale);
        const float dx = (p.shadowOffsetX + p.shadow.width * shadowScale * 0.5f - p.image.width * 0.5f) / ppu;
        const float dy = -(p.shadowOffsetY + p.shadow.height * shadowScale * 0.5f - p.image.height * 0.5f) / ppu;
        shadow->transform().localPosition({dx + kShadowDrop.x, dy + kShadowDrop.y, 0});
        AddSprite(shadow, prepared.shadows[i], ppu / shadowScale, s.entry.scene + "/" + piece->name() + "/golge", kShadowLayer);

        auto* drag = piece->AddComponent<DragKod>();
        drag->damping = kDragDamping;
        drag->enabled(false);
        auto* sounds = piece->AddComponent<ParcaSesi>();
        sounds->alma = pickup;
        sounds->birakma = putback;
        auto* yapisma = piece->AddComponent<Yapisma>();
        yapisma->backTransform = back;
        yapisma->enabled(false);
        s.pieces.push_back(piece);
    }
}

void MakeOpening(PuzzleScene& s) {
    Object* o = Object::Create("LevelBaslangic");
    s.opening = o->AddComponent<LevelBaslangic>();
    for (Object* p : s.pieces) s.opening->parcalar.push_back(p);
    for (Object* b : s.backs) s.opening->parca_backs.push_back(b);
}

// Hidden until the completion sequence shows it; the language room gives it its font.
void MakeNameLabel(PuzzleScene& s) {
    s.nameLabel = Object::Create("hayvan_adi_text");
    s.nameLabel->transform().position(Vec3(s.figureCentre + kNameLabelOffset));
    auto* label = s.nameLabel->AddComponent<engine::RichText>();
    label->fontSize = 130;
    label->color = {1, 1, 1, 1};
    label->enabled(false);
}

Object* MakeSnappingSound() {
    Object* o = Object::Create("SnappingSound");
    auto* audio = o->AddComponent<engine::AudioSource>();
    audio->clip = engine::Resources::LoadAudioClip(kSnapSound);
    // Its DestoySnappingSoundObject plays it; playing on awake too would restart it a frame later.
    audio->playOnAwake = false;
    o->AddComponent<DestoySnappingSoundObject>();
    return o;
}

// A small golden burst of stars that ends and removes itself.
Object* MakeStarBurst() {
    Object* o = Object::Create("yildiz_particle");
    auto* burst = o->AddComponent<engine::ParticleBurst>();
    if (auto star = engine::Resources::LoadPicture(kStarPicture))
        burst->sprite = engine::Sprite::Make(star, static_cast<float>(std::max(star->width, star->height)), kStarPicture);
    burst->count = 10;
    burst->speedMin = 2.0f;
    burst->speedMax = 4.5f;
    burst->gravity = {0, -5};
    burst->lifeMin = 0.45f;
    burst->lifeMax = 0.8f;
    burst->sizeStart = 0.5f;
    burst->sizeEnd = 0.12f;
    burst->colors = {{1, 1, 1, 1}, {1, 0.93f, 0.55f, 1}};
    burst->sortingOrder = kStarBurstLayer;
    return o;
}

// A puzzle without its picture has no pieces and could never be finished: the child goes back to
// the puzzle's category page, or home when there is no such page. The scene holds only a camera
// for the frame it is shown.
void ReturnToPage(PuzzleScene& s) {
    s.camera = Object::Create("Main Camera");
    s.camera->tag("MainCamera");
    s.camera->AddComponent<engine::Camera>()->orthographicSize = kCameraSize;
    engine::Engine& engine = engine::Engine::Current();
    for (const std::string& page : {PageScene(s.entry.category), PageScene(YapbozTurleri::None)}) {
        if (page.empty() || !engine.CanBeLoaded(page)) continue;
        engine::Log::Error("puzzle " + s.entry.scene + ": cannot be played; back to \"" + page + "\"");
        engine.LoadSceneAsync(page);
        return;
    }
    engine::Log::Error("puzzle " + s.entry.scene + ": cannot be played and no page is there to go back to");
}

}  // namespace

std::uint32_t PuzzleSeed(const std::string& scene) {
    // FNV-1a: std::hash differs between standard libraries.
    std::uint32_t h = 2166136261u;
    for (unsigned char c : scene) {
        h ^= c;
        h *= 16777619u;
    }
    return h;
}

float VisibleHalfWidth() {
    const float aspect = engine::Screen::height() > 0
                             ? static_cast<float>(engine::Screen::width()) / static_cast<float>(engine::Screen::height())
                             : 16.0f / 9.0f;
    return kCameraSize * std::max(aspect, 4.0f / 3.0f);
}

float FigurePixelsPerUnit(const engine::Image& picture) {
    return static_cast<float>(std::max(picture.width, picture.height)) / kFigureWorldSize;
}

int SoftPictureScale() { return engine::QualitySettings::linearFiltering() ? 2 : 1; }

namespace {
JigsawOptions PuzzleCutOptions() {
    JigsawOptions options;
    options.shadowBlur *= engine::QualitySettings::shadowSoftness();
    options.shadowScale = SoftPictureScale();
    return options;
}
}  // namespace

std::vector<JigsawPiece> CutPuzzlePieces(const engine::Image& picture, int columns, int rows, std::uint32_t seed) {
    return CutJigsaw(picture, columns, rows, seed, PuzzleCutOptions());
}

float ReferencePixelsPerFigurePixel(const engine::Image& picture) {
    return kReferencePixelsPerUnit / FigurePixelsPerUnit(picture);
}

namespace {
struct CutKey {
    std::weak_ptr<const engine::Image> picture;
    std::string path;
    int width = 0, height = 0, columns = 0, rows = 0;
    std::uint32_t seed = 0;
    // Levels that share a picture size still differ in shadow softness and filtering.
    int quality = 0;
};
// The last cut of the run: a child opens the same puzzle again far more often than any other.
CutKey g_lastKey;
std::shared_ptr<const PreparedCut> g_lastCut;
int g_cutsMade = 0;
}  // namespace

int PuzzleCutsMade() { return g_cutsMade; }

std::vector<long long> LastCutPieceAreas() {
    std::vector<long long> areas;
    if (!g_lastCut) return areas;
    const double scale = static_cast<double>(g_lastCut->referenceScale) * g_lastCut->referenceScale;
    for (const JigsawPiece& p : g_lastCut->pieces) areas.push_back(std::llround(p.opaquePixels * scale));
    return areas;
}

namespace {
std::shared_ptr<const PreparedCut> KeptCut(const std::shared_ptr<const engine::Image>& picture, const std::string& path,
                                           int columns, int rows, std::uint32_t seed) {
    if (g_lastCut && g_lastKey.columns == columns && g_lastKey.rows == rows && g_lastKey.seed == seed &&
        g_lastKey.width == picture->width && g_lastKey.height == picture->height &&
        g_lastKey.quality == engine::QualitySettings::GetQualityLevel()) {
        const bool samePicture = g_lastKey.picture.lock() == picture;
        const bool samePath = !path.empty() && path == g_lastKey.path;
        if (samePicture || samePath) return g_lastCut;
    }
    return nullptr;
}
}  // namespace

std::shared_ptr<const PreparedCut> PreparePuzzleCut(const std::shared_ptr<const engine::Image>& picture,
                                                    const std::string& path, engine::Image pixels, int columns,
                                                    int rows, std::uint32_t seed) {
    if (!picture) return std::make_shared<PreparedCut>();
    if (auto kept = KeptCut(picture, path, columns, rows, seed)) return kept;
    // The old cut goes first: two puzzles' pictures at once would raise the peak.
    g_lastCut.reset();
    auto cut = std::make_shared<PreparedCut>();
    // The pieces come from the picture's own pixels laid on their sticker where they are: no
    // copy of the figure, and the shared picture is not decoded for the reward before it shows.
    if (!pixels.hasPixels() || pixels.width != picture->width || pixels.height != picture->height) pixels = picture->OwnCopy();
    cut->pieces = CutFigureInPlace(pixels, columns, rows, seed, PuzzleCutOptions());
    cut->referenceScale = ReferencePixelsPerFigurePixel(*picture);
    // The silhouette is one colour under its clear pixels too, and shadows are black throughout;
    // pieces carry the sticker's colour under theirs: none needs colour bled in when uploaded.
    SilhouetteOptions silhouetteOptions;
    silhouetteOptions.scale = SoftPictureScale();
    cut->silhouetteScale = silhouetteOptions.scale;
    engine::Image silhouette = MakeSilhouette(pixels, cut->pieces, silhouetteOptions);
    silhouette.bled = true;
    // Drawn, never read again: a window keeps their textures only.
    silhouette.drawnOnly = true;
    cut->silhouette = std::make_shared<const engine::Image>(std::move(silhouette));
    auto drawnOnly = [](engine::Image img) {
        img.drawnOnly = true;
        return std::make_shared<const engine::Image>(std::move(img));
    };
    for (JigsawPiece& p : cut->pieces) {
        cut->images.push_back(drawnOnly(engine::Image{p.image.width, p.image.height, std::move(p.image.rgba), p.image.bled || picture->bled}));
        cut->shadows.push_back(drawnOnly(engine::Image{p.shadow.width, p.shadow.height, std::move(p.shadow.rgba), true}));
    }
    ++g_cutsMade;
    g_lastKey = CutKey{picture, path, picture->width, picture->height, columns, rows, seed,
                       engine::QualitySettings::GetQualityLevel()};
    g_lastCut = cut;
    return cut;
}

std::string FigureCopyPath(const std::string& figure, int side) {
    return side > 0 ? FigureIn(figure, "Pictures/Figures" + std::to_string(side)) : std::string();
}

namespace {
// Lower quality levels cut and draw a smaller copy: less memory, quicker to open.
std::shared_ptr<const engine::Image> FittedToLevel(std::shared_ptr<const engine::Image> picture) {
    const int side = engine::QualitySettings::pictureSize();
    if (picture && std::max(picture->width, picture->height) > side)
        return std::make_shared<const engine::Image>(engine::ShrunkToFit(*picture, side));
    return picture;
}

void CannotServe(const std::string& copyPath) {
    engine::Log::Warning("puzzle picture '" + copyPath + "' cannot serve; its figure is halved instead");
}

PuzzlePicture FigureFitted(const std::string& figure) {
    return {FittedToLevel(engine::Resources::LoadPicture(figure)), figure, {}};
}

// The picture to cut as far as its header tells: the figure's copy at the level's size when it
// was shipped at that size (a copy of another size is left from an older build), else the figure.
PuzzlePicture FindPuzzlePicture(const std::string& figure) {
    const int side = engine::QualitySettings::pictureSize();
    const std::string copyPath = FigureCopyPath(figure, side);
    if (!copyPath.empty() && engine::Resources::Resolve(copyPath, {".png", ".jpg"})) {
        auto copy = engine::Resources::LoadPicture(copyPath);
        if (copy && !copy->empty() && std::max(copy->width, copy->height) == side) return {copy, copyPath, {}};
        CannotServe(copyPath);
    }
    return FigureFitted(figure);
}

// Its pixels, in a picture of their own; a copy whose pixels do not decode (logged as it decodes)
// gives way to the figure.
void DecodePuzzlePicture(PuzzlePicture& p, const std::string& figure) {
    if (!p.image) return;
    p.pixels = p.image->OwnCopy();
    if (p.pixels.hasPixels() || p.path.empty() || p.path == figure) return;
    CannotServe(p.path);
    p = FigureFitted(figure);
    if (p.image) p.pixels = p.image->OwnCopy();
}
}  // namespace

PuzzlePicture LoadPuzzlePicture(const std::string& figure) {
    PuzzlePicture p = FindPuzzlePicture(figure);
    DecodePuzzlePicture(p, figure);
    return p;
}

PuzzleScene BuildPuzzleScene(const PuzzleEntry& entry, std::shared_ptr<const engine::Image> picture) {
    PuzzleScene s;
    s.entry = entry;
    PuzzlePicture loaded;
    if (picture)
        loaded.image = FittedToLevel(std::move(picture));
    else
        loaded = FindPuzzlePicture(entry.picture);
    const std::uint32_t seed = PuzzleSeed(entry.scene);
    std::shared_ptr<const PreparedCut> cut;
    if (loaded.image && !loaded.image->empty()) {
        // Opening the same puzzle again decodes nothing: its cut is kept.
        cut = KeptCut(loaded.image, loaded.path, entry.columns, entry.rows, seed);
        if (!cut) {
            DecodePuzzlePicture(loaded, entry.picture);
            if (loaded.pixels.hasPixels())
                cut = PreparePuzzleCut(loaded.image, loaded.path, std::move(loaded.pixels), entry.columns, entry.rows, seed);
        }
    }
    if (!cut) {
        engine::Log::Error("puzzle " + entry.scene + ": no picture at '" + entry.picture + "'");
        ReturnToPage(s);
        return s;
    }
    s.picture = std::move(loaded.image);
    MakeCamera(s);
    s.pixelsPerUnit = FigurePixelsPerUnit(*s.picture);
    AddSilhouette(s, *cut);
    MakePieces(s, *cut);
    MakeOpening(s);
    MakeNameLabel(s);
    AddRewardObjects(s);
    AddPuzzleBackButton();
    return s;
}

void RegisterPuzzleTemplates(engine::Engine& engine) {
    engine.RegisterTemplate(kSnappingSoundTemplate, MakeSnappingSound);
    engine.RegisterTemplate(kStarBurstTemplate, MakeStarBurst);
}

void RegisterPuzzleScenes(engine::Engine& engine) {
    RegisterPuzzleTemplates(engine);
    ReloadCatalogue();
    for (const PuzzleEntry& entry : PuzzleCatalogue())
        engine.RegisterScene(entry.scene, [entry] { RememberGridWhenFinished(BuildPuzzleScene(entry)); });
}

}  // namespace yapboz
