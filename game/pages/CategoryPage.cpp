/*
 * Builds the scenes of paged picture buttons. BuildButtonPage makes the camera, the canvas, the
 * title and a strip of empty pages; the caller then fills the pages using ButtonPageOf and
 * ButtonCell. AddPageControls comes last, since it collects the pages and buttons that are to be
 * mirrored for right-to-left reading. BuildCategoryPage runs these steps for one category's
 * puzzles, with the locks in between, and RegisterCategoryPages ties it to the scene names.
 */
#include "game/pages/CategoryPage.h"

#include "engine/core/Ref.h"
#include "engine/io/Resources.h"
#include "engine/render/Camera.h"
#include "game/device/DeviceObjects.h"
#include "game/language/ArayuzYazisi.h"
#include "game/navigation/AnasayfaBack.h"
#include "game/navigation/OkumaYonu.h"
#include "game/navigation/ParmakKaydirma.h"
#include "game/navigation/SayfaGostergesi.h"
#include "game/navigation/SceneSelect.h"
#include "game/navigation/Swiping.h"
#include "game/pages/Categories.h"
#include "game/pages/KilitPaneli.h"
#include "game/pages/PageKit.h"
#include "game/catalogue/Catalogue.h"
#include "game/scenes/PuzzleTemplate.h"

namespace yapboz {
using namespace engine;
using namespace pages;

namespace {
// Three by two buttons in the 4:3 middle, the arrows beside them.
constexpr Vec2 kPuzzleButton{340, 320};
constexpr float kGap = 40;
constexpr float kGridY = -70;
constexpr Vec2 kArrow{140, 260};
// Pages lie further apart than the widest screen (21:9 is 2520 units), so only one shows.
constexpr float kPageDistance = 2600;
constexpr float kSlideSeconds = 0.4f;

// Slots 0 to 5 run row by row about the page's centre. For a 340 by 320 button the steps are 380
// and 360, so slot 2 lies at (380, 180) and slot 4 at (0, -180).
Vec2 CellOffset(int slot, Vec2 button) {
    const int column = slot % 3, row = slot / 3;
    return {(column - 1) * (button.x + kGap), (0.5f - row) * (button.y + kGap)};
}

// Catalogue order decides the order on the page. The pointers refer to the catalogue's own
// entries, so they hold only while those stay in place.
std::vector<const PuzzleEntry*> PuzzlesOf(YapbozTurleri category) {
    std::vector<const PuzzleEntry*> out;
    for (const PuzzleEntry& e : PuzzleCatalogue())
        if (e.category == category) out.push_back(&e);
    return out;
}

void MakeCamera(Color sky) {
    Object* camera = Object::Create("Main Camera");
    camera->tag("MainCamera");
    auto* cam = camera->AddComponent<Camera>();
    cam->orthographicSize = kCameraSize;
    FitToScreen(camera);
    cam->backgroundColor = sky;
}

void Title(Object* canvas, const std::string& titleKey) {
    LabelPair title = Labels("sayfa_basligi", canvas, anchor::kTop, {0, -110}, {900, 150}, 84, kWhite);
    // Both labels get the same outline, as the language decides which of them shows.
    for (Text* t : {static_cast<Text*>(title.plain), static_cast<Text*>(title.arapca)}) {
        t->outlineWidth = 0.08f;
        t->outlineColor = kInk;
    }
    auto* yazi = canvas->AddComponent<ArayuzYazisi>();
    yazi->anahtar = titleKey;
    yazi->yazi = title.plain;
    yazi->yazi_arapca = title.arapca;
}

// A button needs no more than a small copy of the figure (352 px): a page of a large category would
// otherwise hold every full-size picture at once. Without one the figure itself serves.
std::string ButtonPicture(const PuzzleEntry& entry) {
    const std::string thumb = ThumbnailOf(entry.picture);
    return thumb.empty() ? entry.picture : thumb;
}

Object* PuzzleButton(Object* page, const PuzzleEntry& entry, int slot) {
    Button* b = PictureButton(entry.scene, page, anchor::kCentre, CellOffset(slot, kPuzzleButton), kPuzzleButton,
                              ButtonPicture(entry));
    // SceneSelect finds the Button on its own object when it starts, so the scene's name is all it
    // needs here.
    auto* select = b->gameObject().AddComponent<SceneSelect>();
    select->sahne_adi = entry.scene;
    return &b->gameObject();
}

// A lock over every puzzle with a price, and the unlock panel its lock opens.
void AddLocks(const CategoryPage& p, const std::vector<const PuzzleEntry*>& puzzles) {
    // Takes in every puzzle of the category with its price as it stands; nothing is filtered out
    // here.
    std::vector<SayfaPuzzlei> priced;
    for (std::size_t i = 0; i < puzzles.size(); ++i) {
        // Relies on puzzleButtons having been filled in the same order as puzzles, one button
        // each.
        Object* button = p.puzzleButtons[i];
        Object* picture = button->FindDescendant("resim");
        UIImage* image = picture ? picture->GetComponent<UIImage>() : nullptr;
        priced.push_back({puzzles[i]->scene, puzzles[i]->price, button->GetComponent<Button>(), image ? image->sprite : nullptr});
    }
    AddKilitler(priced);
}

void Arrows(CategoryPage& p, Swiping* swiping, int pageCount, Vec2 button) {
    Ref<Swiping> s = swiping;
    auto* gosterge = p.canvas->AddComponent<SayfaGostergesi>();
    gosterge->swiping = swiping;
    // Half the grid's width is 1.5 buttons plus one gap, 550 for a width of 340. Then come 26
    // units of clearance and half the arrow, 70, which puts the arrow's centre at 646.
    const float arrowX = 1.5f * button.x + kGap + 26 + kArrow.x / 2;
    gosterge->geri = PictureButton("SwipeGeri", p.canvas, anchor::kCentre, {-arrowX, kGridY}, kArrow, "Pictures/UI/left-arrow");
    gosterge->geri->AddClick([s] { s->SwipeGeri(); });
    gosterge->ileri = PictureButton("SwipeIleri", p.canvas, anchor::kCentre, {arrowX, kGridY}, kArrow, "Pictures/UI/right-arrow");
    gosterge->ileri->AddClick([s] { s->SwipeIleri(); });
    // A single page gets no dots, but its arrows exist all the same, as later steps look them up
    // by name.
    if (pageCount < 2) return;
    constexpr float kDot = 34, kDotStep = 60;
    for (int i = 0; i < pageCount; ++i) {
        // Centres the row: two dots lie at -30 and 30, three at -60, 0 and 60.
        const float x = (i - (pageCount - 1) * 0.5f) * kDotStep;
        UIImage* dot = Paint(Box("sayfa_noktasi (" + std::to_string(i + 1) + ")", p.canvas, anchor::kBottom, {x, 60}, {kDot, kDot}), kWhite);
        // Keeps the dot from catching touches.
        dot->raycastTarget = false;
        gosterge->noktalar.push_back(dot);
    }
}
// In Arabic the page reads from right to left: the first puzzle top right, the strip running to
// the left, the arrows and dots mirrored (the next-page arrow on the left, pointing left).
void ReadingDirection(const CategoryPage& p, Swiping* swiping) {
    auto* yon = p.canvas->AddComponent<OkumaYonu>();
    yon->swiping = swiping;
    auto mirror = [yon](Object* o) {
        if (o) yon->aynalananlar.push_back(o->GetComponent<RectTransform>());
    };
    // The strip and its pages are mirrored together, so the same page stays in view: on page 2 the
    // strip goes from -2600 to 2600 while that page goes from 2600 to -2600.
    mirror(p.strip);
    for (Object* page : p.pages) mirror(page);
    for (Object* button : p.puzzleButtons) mirror(button);
    // The dots are found by the start of their name, so it has to match the one given in Arrows.
    for (Object* o : p.canvas->children())
        if (o->name().rfind("sayfa_noktasi", 0) == 0) mirror(o);
    const auto right = Picture("Pictures/UI/right-arrow"), left = Picture("Pictures/UI/left-arrow");
    for (const char* name : {"SwipeGeri", "SwipeIleri"}) {
        Object* arrow = p.canvas->FindDescendant(name);
        if (!arrow) continue;
        mirror(arrow);
        const bool next = std::string(name) == "SwipeIleri";
        Object* picture = arrow->FindDescendant("resim");
        // The left-to-right picture goes first, then the right-to-left one: the next-page arrow
        // changes from right to left, the other the opposite way.
        yon->yonluResimler.push_back({picture->GetComponent<UIImage>(), next ? right : left, next ? left : right});
    }
}
}  // namespace

CategoryPage BuildButtonPage(const std::string& titleKey, Color sky, Vec2 button, int count) {
    MakeCamera(sky);
    CategoryPage p;
    p.canvas = MakeCanvas("sayfa_canvas", 0);
    CornerButton("AnasayfaBack", p.canvas, anchor::kTopLeft, "Pictures/UI/house")->gameObject().AddComponent<AnasayfaBack>();
    Title(p.canvas, titleKey);
    // Rounds up, and keeps one empty page when there are no buttons; with six to a page, 13
    // buttons would take three.
    const int pageCount = std::max(1, (count + kPuzzlesPerPage - 1) / kPuzzlesPerPage);
    const Vec2 pageSize{kSafeWidth, 2 * button.y + kGap};
    p.strip = Box("sayfalar", p.canvas, anchor::kCentre, {0, kGridY}, pageSize);
    // Each page lies one slide distance to the right of the one before, the same distance Swiping
    // moves the strip.
    for (int i = 0; i < pageCount; ++i)
        p.pages.push_back(Box("sayfa (" + std::to_string(i + 1) + ")", p.strip, anchor::kCentre, {i * kPageDistance, 0}, pageSize));
    return p;
}

// Takes the button's index in the whole list, as ButtonPageOf does, and gives its place within its
// own page.
Vec2 ButtonCell(int index, Vec2 button) { return CellOffset(index % kPuzzlesPerPage, button); }

// The index must be below the count given to BuildButtonPage, as there is no page for it
// otherwise.
Object* ButtonPageOf(const CategoryPage& p, int index) { return p.pages[static_cast<std::size_t>(index / kPuzzlesPerPage)]; }

void AddPageControls(CategoryPage& p, Vec2 button) {
    const int pageCount = static_cast<int>(p.pages.size());
    auto* swiping = p.canvas->AddComponent<Swiping>();
    swiping->sayfa_sayisi = pageCount;
    swiping->suanki_sayfa = 1;
    swiping->mesafe = kPageDistance;
    // 2600 units in 0.4 seconds make 6500 units per second.
    swiping->hiz = kPageDistance / kSlideSeconds;
    swiping->rect = p.strip->GetComponent<RectTransform>();
    Arrows(p, swiping, pageCount, button);
    auto* parmak = p.canvas->AddComponent<ParmakKaydirma>();
    parmak->swiping = swiping;
    // A sweep may begin on the strip or either arrow. The arrows are looked up by name, so Arrows
    // has to run before this.
    parmak->alanlar = {p.strip, p.canvas->FindDescendant("SwipeGeri"), p.canvas->FindDescendant("SwipeIleri")};
    ReadingDirection(p, swiping);
}

CategoryPage BuildCategoryPage(YapbozTurleri category) {
    const std::vector<const PuzzleEntry*> puzzles = PuzzlesOf(category);
    CategoryPage p = BuildButtonPage(PageScene(category), LookOf(category).colour, kPuzzleButton, static_cast<int>(puzzles.size()));
    for (std::size_t i = 0; i < puzzles.size(); ++i)
        p.puzzleButtons.push_back(PuzzleButton(ButtonPageOf(p, static_cast<int>(i)), *puzzles[i], static_cast<int>(i % kPuzzlesPerPage)));
    // Needs all the buttons in place, as it reads each one's Button and picture.
    AddLocks(p, puzzles);
    AddPageControls(p, kPuzzleButton);
    return p;
}

void RegisterCategoryPages(Engine& engine) {
    for (const CategoryLook& look : kCategories) {
        // The builder runs after this loop has ended, so it captures a copy of the category.
        const YapbozTurleri category = look.category;
        engine.RegisterScene(PageScene(category), [category] { BuildCategoryPage(category); });
    }
}

}  // namespace yapboz
