/*
 * Builds the canvas shown when a puzzle ends and registers it as a template. MakeIleriCanvas puts
 * the next and home buttons in one corner, adds the lock panel and wires all of it to a single
 * NextSceneOpen, which supplies the price and answers the panel's clicks. The canvas starts
 * inactive. A separate object holds this template and the star counter's for
 * CreatePuzzleEndCanvases.
 */
#include "game/scenes/PuzzleEndCanvas.h"

#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/io/Resources.h"
#include "engine/scene/Template.h"
#include "engine/ui/Canvas.h"
#include "game/navigation/AnasayfaBack.h"
#include "game/pages/KilitPaneli.h"
#include "game/pages/PageKit.h"
#include "game/stars/KilitGostergesi.h"
#include "game/catalogue/Catalogue.h"
#include "game/scenes/RewardObjects.h"
#include "game/stars/CreatePuzzleEndCanvases.h"
#include "game/stars/IleriCanvas.h"
#include "game/stars/KilitliButonlar.h"
#include "game/stars/NextSceneOpen.h"

namespace yapboz {
using namespace engine;

namespace {

constexpr Vec2 kDugmeBoyu{kEndButtonSize, kEndButtonSize};
constexpr Vec2 kKoseyeUzaklik{-kEndButtonMargin, kEndButtonMargin};  // from the bottom right corner

constexpr Color kSaydam{1, 1, 1, 0};
constexpr Vec2 kSagAlt{1, 0};  // the bottom right corner

// A big corner button whose icon is its whole face.
Button* IkonDugmesi(const std::string& name, Object* parent, const std::string& icon) {
    // The margin runs to the button's edge, so half the size is added to reach its centre: a
    // margin of 40 and a size of 200 would give (-140, 140).
    const Vec2 merkez{kKoseyeUzaklik.x - kDugmeBoyu.x / 2, kKoseyeUzaklik.y + kDugmeBoyu.y / 2};
    Button* b = pages::PictureButton(name, parent, kSagAlt, merkez, kDugmeBoyu, icon, kSaydam);
    b->gameObject().FindDescendant("resim")->GetComponent<RectTransform>()->sizeDelta({0, 0});
    return b;
}

// A slow beat of the button's icon, so that a child who is done looks at it.
void Nabiz(Button& button) {
    auto* beat = button.gameObject().AddComponent<Animator>();
    // The pulse scales the icon child alone; the button's own object keeps its size.
    beat->target = button.gameObject().FindDescendant("resim");
    beat->AddScalePulse("nabiz", kEndButtonPulse, 1.2f, true);
    beat->defaultState = "nabiz";
}

// The figure of the puzzle behind a lock name, for its lock panel.
std::shared_ptr<Sprite> KilitResmi(const std::string& kilitAdi) {
    const std::string ek = KilitliButonlar::kKilitEki;
    // Only the length is checked, not the ending itself: with a 6-character suffix, a 10-character
    // name is looked up by its first 4. Names no longer than the suffix, unknown puzzles and
    // missing or empty pictures all give null.
    if (kilitAdi.size() <= ek.size()) return nullptr;
    const PuzzleEntry* puzzle = FindPuzzle(kilitAdi.substr(0, kilitAdi.size() - ek.size()));
    if (!puzzle) return nullptr;
    auto image = Resources::LoadPicture(puzzle->picture);
    return image && !image->empty() ? Sprite::Make(image, 100, puzzle->picture) : nullptr;
}

Object* MakeIleriCanvas() {
    Object* root = Object::Create("ileri_anasayfa_but_canvas");
    auto* canvas = root->AddComponent<Canvas>();
    canvas->renderMode = RenderMode::ScreenSpaceCamera;
    canvas->sortingOrder = 20;
    auto* ileriCanvas = root->AddComponent<IleriCanvas>();

    Button* ileri = IkonDugmesi("ileri", root, "Pictures/UI/right-arrow");
    Nabiz(*ileri);
    auto* next = ileri->gameObject().AddComponent<NextSceneOpen>();
    Button* anasayfa = IkonDugmesi("anasayfa", root, "Pictures/UI/house");
    Nabiz(*anasayfa);
    anasayfa->gameObject().AddComponent<AnasayfaBack>();
    ileriCanvas->ileri = &ileri->gameObject();
    ileriCanvas->anasayfa = &anasayfa->gameObject();
    // Both buttons occupy the same spot, so they start hidden and IleriCanvas must show only one.
    ileri->gameObject().SetActive(false);
    anasayfa->gameObject().SetActive(false);

    KilitPaneli panel = MakeKilitPaneli(root, {"Kanvas_Ileri_Kilit", "IleriOpenLock", "IleriKilitKapat", "Yeteri_kadar_yok",
                                               "YeteriKadarYokKapat"});
    next->Kanvas_Ileri_Kilit = panel.panel;
    next->Yeteri_kadar_yok = panel.yetersiz;
    next->fiyat_text = panel.fiyat;
    next->resim = panel.resim;
    // Passed as a function, so no figure is loaded while the canvas is being built.
    next->resimBul = KilitResmi;
    Ref<NextSceneOpen> n = next;
    // The price is asked for through the reference at each call, and reads 0 when that reference
    // is empty.
    panel.gosterge->fiyat = [n] { return n ? n->Fiyat() : 0; };
    panel.ac->AddClick([n] { n->OpenLock(); });
    panel.kapat->AddClick([n] { n->KilitKavasAK(); });
    panel.yetersizKapat->AddClick([n] { n->YeteriKadarYokAK(); });

    // Shown by the completion sequence; IleriCanvas then shows one of the two buttons.
    root->SetActive(false);
    return root;
}

}  // namespace

void RegisterPuzzleEndCanvasTemplate(Engine& engine) { engine.RegisterTemplate(kIleriCanvasTemplate, MakeIleriCanvas); }

// Both templates must be registered before this runs, as they are loaded here by name.
Object* CreatePuzzleEndCanvasCreator() {
    Object* o = Object::Create("CreatePuzzleEndCanvases");
    auto* creator = o->AddComponent<CreatePuzzleEndCanvases>();
    creator->ileri_anasayfa_but_canvas = LoadTemplate(kIleriCanvasTemplate);
    creator->yildiz_canvas = LoadTemplate(kYildizCanvasTemplate);
    return o;
}

}  // namespace yapboz
