#pragma once
// How stars buy puzzles looks: the lock object over a locked puzzle's button, the unlock panel of
// a category page, and the lock panel of the next puzzle on the end-of-puzzle screen, all from the
// page kit. A panel shows in pictures what the child has against what the puzzle costs; its
// not-enough notice shows the stars still missing and how to earn them, and covers the panel
// whole, its close control included, so only one close control ever shows.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"

namespace yapboz {

class KilitGostergesi;
class KilitKanvas;
class KilitKanvasUiDil;
class KilitliButonlar;

// The Arabic texts of the rich-text twins, authored with the panel.
inline constexpr const char* kAcArapca = "افتح";
inline constexpr const char* kYetersizArapca = "ليس لديك نجوم كافية! أكمل الأحجيات وفرقع البالونات لتجمع المزيد.";
inline constexpr const char* kPuzzleAcmakIcinArapca = "النجوم اللازمة لفتح هذه الأحجية";

// What a lock panel's parts are called.
struct KilitPaneliAdlari {
    std::string panel;          // "Kilit_acma_canvas", "Kanvas_Ileri_Kilit"
    std::string ac;             // the open button: "OpenLock", "IleriOpenLock"
    std::string kapat;          // the close control: "KilitKapat", "IleriKilitKapat"
    std::string yetersiz;       // the notice: "yeteriKadarYok_object", "Yeteri_kadar_yok"
    std::string yetersizKapat;  // the notice's close control
};

// A built lock panel, hidden; the caller binds the controls.
struct KilitPaneli {
    engine::Object* panel = nullptr;
    engine::Button* ac = nullptr;
    engine::Button* kapat = nullptr;
    engine::Object* yetersiz = nullptr;
    engine::Button* yetersizKapat = nullptr;
    engine::Text* fiyat = nullptr;
    engine::UIImage* resim = nullptr;  // the figure the stars buy; empty until the panel opens
    KilitKanvasUiDil* dil = nullptr;
    KilitGostergesi* gosterge = nullptr;  // the child's stars against the price; give it the price
};

// Builds a lock panel: a canvas of its own over everything when `parent` is null, else a child
// covering `parent`'s canvas.
KilitPaneli MakeKilitPaneli(engine::Object* parent, const KilitPaneliAdlari& adlar);

// One puzzle button of a category page.
struct SayfaPuzzlei {
    std::string scene;
    int price = 0;                             // locked when above 0
    engine::Button* button = nullptr;          // opens the puzzle
    std::shared_ptr<engine::Sprite> picture;   // its figure, for the unlock panel
};

struct SayfaKilitleri {
    KilitliButonlar* kilitliButonlar = nullptr;
    KilitKanvas* kilitKanvas = nullptr;
    std::vector<engine::Object*> kilitler;  // the lock objects, in the order of the puzzles
};

// Adds to the category page being built the registry of its locked puzzles, the unlock panel and
// a lock object over every puzzle with a price, named by its lock name.
SayfaKilitleri AddKilitler(const std::vector<SayfaPuzzlei>& puzzles);

// The lock object over one puzzle button (a child filling it), showing the lock and the price.
engine::Object* MakeKilitObjesi(engine::Button& puzzleButton, const std::string& lockName, int price,
                                KilitKanvas* kanvas);

}  // namespace yapboz
