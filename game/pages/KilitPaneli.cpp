/*
 * Builds the lock side of a category page out of engine objects: the unlock panel with its "not
 * enough stars" notice, and the lock laid over each priced puzzle button. The small helpers at the
 * top make boxes, icons and labels, and the panel and lock builders are put together from them.
 * AddKilitler ties it up: it creates one KilitKanvas, hands it the panel's parts, binds the
 * panel's buttons to it, then registers a lock per priced puzzle. The lock name joins the pieces,
 * as it names the lock object, its registry entry and its picture in the lookup.
 */
#include "game/pages/KilitPaneli.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/core/Log.h"
#include "engine/io/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/navigation/ButonSesi.h"
#include "game/stars/KilitKanvas.h"
#include "game/stars/KilitKanvasUiDil.h"
#include "game/stars/KilitliButonlar.h"
#include "game/stars/KilitliButton.h"

namespace yapboz {
using namespace engine;

namespace {

constexpr int kPanelLayer = 60;  // over the page and its other canvases
const Color kKart{1.0f, 0.97f, 0.88f, 1};
const Color kMurekkep{0.2f, 0.14f, 0.36f, 1};
const Color kYesil{0.3f, 0.72f, 0.3f, 1};
const Color kKilitGolgesi{0.08f, 0.06f, 0.2f, 0.38f};

// A white box with round corners, to be tinted; sliced, so the corners keep their size.
std::shared_ptr<Sprite> Kutu() {
    // Drawn once, on the first call, and shared by every box after that; the colour comes from the
    // image's tint, so the pixels must stay white.
    static std::shared_ptr<Sprite> kutu = [] {
        constexpr int n = 96, r = 32;
        auto img = std::make_shared<Image>(Image::blank(n, n));
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                // Distance past the rounded corner's edge, antialiased over one pixel.
                const float cx = std::clamp(x + 0.5f, float(r), float(n - r));
                // Clamping to 32..64 gives the nearest point of the inner square. A pixel in the
                // middle is its own nearest point, so d is -32 and it is opaque; pixel (0, 0) lies
                // about 44.5 from (32, 32), so d is about 12.5 and its alpha is 0.
                const float cy = std::clamp(y + 0.5f, float(r), float(n - r));
                const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy) - r;
                std::uint8_t* p = img->at(x, y);
                p[0] = p[1] = p[2] = 255;
                p[3] = static_cast<std::uint8_t>(std::clamp(0.5f - d, 0.0f, 1.0f) * 255);
            }
        auto s = Sprite::Make(img, 100, "ui/kutu");
        // The border equals the corner radius, so each round corner lies wholly inside a corner
        // slice and only the straight 32 pixel middle is stretched. Change both together.
        s->border = {r, r, r, r};
        return s;
    }();
    return kutu;
}

// Gives null, with a warning in the log, when the picture is missing or empty; callers put the
// result into an image as it is, so the rest of the panel is still built.
std::shared_ptr<Sprite> Resim(const std::string& path) {
    auto image = Resources::LoadPicture(path);
    if (!image || image->empty()) {
        Log::Warning("lock panel: no picture at '" + path + "'");
        return nullptr;
    }
    return Sprite::Make(image, 100, path);
}

// Equal anchors make `size` the real size of the box; with anchors apart, `size` is added to the
// span between them, which is why stretched boxes here pass negative sizes.
Object* Ui(const std::string& name, Object* parent, Vec2 aMin, Vec2 aMax, Vec2 pivot, Vec2 pos, Vec2 size) {
    Object* o = Object::Create(name, parent);
    o->AddComponent<RectTransform>()->Set(aMin, aMax, pivot, pos, size);
    return o;
}
// Fills its parent.
Object* Dolu(const std::string& name, Object* parent, Vec2 inset = {}) {
    // The inset is taken from both sides, hence the factor of two: an inset of 30 in a 160 unit
    // box leaves 100.
    return Ui(name, parent, {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {-2 * inset.x, -2 * inset.y});
}

// Takes presses unless told otherwise, because the box is usually the face of a button or the card
// that must stop a press; pass false for decoration lying on a control.
UIImage* Kutusu(Object* o, Color color, bool raycast = true) {
    auto* image = o->AddComponent<UIImage>();
    image->sprite = Kutu();
    image->type = ImageType::Sliced;
    image->color = color;
    image->raycastTarget = raycast;
    return image;
}

UIImage* Ikon(Object* o, const std::string& picture) {
    auto* image = o->AddComponent<UIImage>();
    image->sprite = Resim(picture);
    image->preserveAspect = true;
    image->raycastTarget = false;  // the control around it takes the press
    return image;
}

// T is the label's component type, Text or RichText here, so both forms of a text get their size
// and colour in the same way.
template <typename T>
T* Etiket(Object* o, const std::string& text, float size, Color color) {
    auto* t = o->AddComponent<T>();
    t->text(text);
    t->fontSize = size;
    t->color = color;
    return t;
}

// The Arabic form needs its own font and right to left layout on top of the common label settings.
RichText* ArapcaEtiket(Object* o, const std::string& text, float size, Color color) {
    auto* t = Etiket<RichText>(o, text, size, color);
    t->font(Resources::LoadFont("Fonts/ArapcaFontAsset"));
    t->isRightToLeftText(true);
    return t;
}

// A round close control in the top right corner of `kart`, half outside it like a badge.
Button* KapatDugmesi(const std::string& name, Object* kart) {
    // The centre sits 30 units in from the corner, so the 160 unit control covers the last 110
    // units of the card and reaches 50 beyond it. Texts near the corner have to keep clear of
    // that.
    Object* o = Ui(name, kart, {1, 1}, {1, 1}, {0.5f, 0.5f}, {-30, -30}, {160, 160});
    Kutusu(o, {1, 1, 1, 1});
    Ikon(Dolu("kapat_ikon", o, {30, 30}), "Pictures/UI/cross-mark");
    o->AddComponent<TiklamaSesi>();
    return o->AddComponent<Button>();
}

// A dark veil over everything behind a panel; it takes the presses meant for what it hides.
void Perde(Object* panel, float alpha) {
    auto* veil = Dolu("perde", panel)->AddComponent<UIImage>();
    veil->color = {0.05f, 0.04f, 0.12f, alpha};
}

// The notice that the stars are not enough: a star with a small lock, the text in both forms.
void YetersizUyarisi(KilitPaneli& p, const KilitPaneliAdlari& adlar, KilitKanvasUiDil& dil) {
    // The notice is a child of the lock panel, so it can only be seen while the panel is active.
    // It has a veil of its own, which covers the panel's controls while the notice is up.
    p.yetersiz = Dolu(adlar.yetersiz, p.panel);
    Perde(p.yetersiz, 0.45f);
    Object* kart = Ui("yetersiz_kart", p.yetersiz, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {980, 560});
    Kutusu(kart, {1.0f, 0.93f, 0.8f, 1});
    Object* yildiz = Ui("yetersiz_yildiz", kart, {0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {190, 20}, {260, 260});
    Ikon(yildiz, "Pictures/UI/star");
    Ikon(Ui("yetersiz_kilit", yildiz, {1, 0}, {1, 0}, {0.5f, 0.5f}, {-30, 30}, {120, 120}), "Pictures/UI/locked");
    // Starts at 340, just past the star, which ends at 190 + 130 = 320; the width is 980 - 400 =
    // 580.
    Object* metin = Ui("yetersiz_metin", kart, {0, 0}, {1, 1}, {0, 0.5f}, {340, 0}, {-400, -80});
    Object* duz = Dolu("yetersiz", metin);
    Object* arapca = Dolu("yetersiz_arapca", metin);
    // Both forms share one rectangle. The plain text starts empty and is handed to `dil`, while
    // the Arabic wording is fixed here.
    dil.yetersiz = Etiket<Text>(duz, "", 58, kMurekkep);
    dil.yetersiz_arapca = ArapcaEtiket(arapca, kYetersizArapca, 58, kMurekkep);
    p.yetersizKapat = KapatDugmesi(adlar.yetersizKapat, kart);
    p.yetersiz->SetActive(false);
}

}  // namespace

Button* MakeIkonDugmesi(const std::string& name, Object* parent, Vec2 anchor, Vec2 pivot, Vec2 position, Vec2 size,
                        Color color, const std::string& icon) {
    Object* o = Ui(name, parent, anchor, anchor, pivot, position, size);
    Kutusu(o, color);
    // On a see-through box the icon itself is the button's face.
    const float inset = color.a > 0 ? 0.16f : 0.0f;
    // The inset is a share of each side: a 200 unit button with a visible box keeps 32 free on
    // each side, leaving 136 for the icon. With alpha 0 the box still takes the press.
    Ikon(Dolu(name + "_ikon", o, {size.x * inset, size.y * inset}), icon);
    o->AddComponent<TiklamaSesi>();
    return o->AddComponent<Button>();
}

KilitPaneli MakeKilitPaneli(Object* parent, const KilitPaneliAdlari& adlar) {
    KilitPaneli p;
    if (parent) {
        p.panel = Dolu(adlar.panel, parent);
    } else {
        // With no parent the panel is a root object and needs its own canvas, sorted above the
        // page; with a parent it is drawn as part of that canvas and gets no layer of its own.
        p.panel = Object::Create(adlar.panel);
        auto* canvas = p.panel->AddComponent<Canvas>();
        canvas->renderMode = RenderMode::ScreenSpaceCamera;
        canvas->sortingOrder = kPanelLayer;
    }
    auto* dil = p.panel->AddComponent<KilitKanvasUiDil>();
    p.dil = dil;
    Perde(p.panel, 0.55f);

    Object* kart = Ui("kart", p.panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1160, 820});
    Kutusu(kart, kKart);

    // Left: the figure under a lock badge.
    Object* resim = Ui("resim", kart, {0, 1}, {0, 1}, {0, 1}, {60, -70}, {440, 440});
    p.resim = resim->AddComponent<UIImage>();
    p.resim->preserveAspect = true;
    p.resim->raycastTarget = false;
    // Off until there is a figure to show, so no blank square appears in its place.
    p.resim->enabled(false);
    Ikon(Ui("resim_kilit", kart, {0, 1}, {0, 1}, {0.5f, 0.5f}, {450, -460}, {170, 170}), "Pictures/UI/locked");

    // Right: the prompt, and the price as a big number beside a star.
    // Clear of the close control in the corner.
    Object* soru = Ui("soru", kart, {0, 1}, {1, 1}, {0, 1}, {560, -70}, {-700, 200});
    dil->puzzleacmakicin = Etiket<Text>(Dolu("puzzleacmakicin", soru), "", 56, kMurekkep);
    dil->puzzleacmakicin_arapca = ArapcaEtiket(Dolu("puzzleacmakicin_arapca", soru), kPuzzleAcmakIcinArapca, 56, kMurekkep);
    Object* fiyat = Ui("fiyat", kart, {0, 1}, {0, 1}, {0, 1}, {560, -270}, {560, 240});
    Ikon(Ui("fiyat_yildiz", fiyat, {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {0, 0}, {230, 230}), "Pictures/UI/star");
    p.fiyat = Etiket<Text>(Ui("fiyatText", fiyat, {0, 0}, {1, 1}, {0, 0.5f}, {250, 0}, {-250, 0}), "0", 190, kMurekkep);
    p.fiyat->alignment = TextAlign::Left;
    // A long price has to stay one number on one line.
    p.fiyat->wordWrap = false;
    p.fiyat->outlineWidth = 8;
    p.fiyat->outlineColor = {1, 0.85f, 0.3f, 1};

    // Bottom: the big open button, an open lock and the word.
    Object* ac = Ui(adlar.ac, kart, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 60}, {780, 200});
    Kutusu(ac, kYesil);
    Ikon(Ui("ac_ikon", ac, {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {40, 0}, {150, 150}), "Pictures/UI/unlocked");
    Object* yazi = Ui("ac_yazi", ac, {0, 0}, {1, 1}, {0, 0.5f}, {200, 0}, {-230, -20});
    const Color beyaz{1, 1, 1, 1};
    dil->open = Etiket<Text>(Dolu("open", yazi), "", 72, beyaz);
    dil->open_arapca = ArapcaEtiket(Dolu("open_arapca", yazi), kAcArapca, 80, beyaz);
    // The braced list needs a single element type, so the rich text pointer is cast to Text*; the
    // outline fields are set through it on both forms.
    for (Text* t : {dil->open.get(), static_cast<Text*>(dil->open_arapca.get())}) {
        t->outlineWidth = 5;
        t->outlineColor = {0.1f, 0.35f, 0.1f, 1};
    }
    ac->AddComponent<TiklamaSesi>();
    p.ac = ac->AddComponent<Button>();
    p.kapat = KapatDugmesi(adlar.kapat, kart);

    YetersizUyarisi(p, adlar, *dil);
    // Hidden only after all parts are in place; the caller still binds the buttons through the
    // returned pointers.
    p.panel->SetActive(false);
    return p;
}

// Builds the lock as a child that fills the puzzle's button. Its KilitliButton carries the price,
// the lock name and the shared KilitKanvas, and a click on the lock goes to that component instead
// of opening the puzzle.
Object* MakeKilitObjesi(Button& puzzleButton, const std::string& lockName, int price, KilitKanvas* kanvas) {
    Object* kilit = Dolu(lockName, &puzzleButton.gameObject());
    // This shade is more than a look: as a raycast target over the whole button it takes the press
    // that would otherwise reach the puzzle's button.
    Kutusu(kilit, kKilitGolgesi);
    // The lock sits in the top right corner, so the figure it keeps stays recognisable.
    Ikon(Ui("kilit_ikon", kilit, {0.56f, 0.5f}, {0.98f, 0.98f}, {0.5f, 0.5f}, {}, {}), "Pictures/UI/locked");
    // The price on a light pill along the bottom: the number, then a star.
    Object* hap = Ui("kilit_fiyat", kilit, {0.06f, 0.04f}, {0.94f, 0.34f}, {0.5f, 0.5f}, {}, {});
    // Not a raycast target, so a press on the price counts as a press on the lock.
    Kutusu(hap, {1, 0.97f, 0.85f, 0.95f}, false);
    auto* sayi = Etiket<Text>(Ui("kilit_fiyat_text", hap, {0, 0}, {0.6f, 1}, {0.5f, 0.5f}, {}, {}), std::to_string(price), 80, kMurekkep);
    sayi->alignment = TextAlign::Right;
    sayi->wordWrap = false;
    Ikon(Ui("kilit_fiyat_yildiz", hap, {0.6f, 0.08f}, {0.98f, 0.92f}, {0.5f, 0.5f}, {}, {}), "Pictures/UI/star");

    auto* kb = kilit->AddComponent<KilitliButton>();
    kb->kilitKanvas = kanvas;
    kb->fiyat = price;
    kb->buttonName = lockName;
    kilit->AddComponent<TiklamaSesi>();
    kilit->AddComponent<Button>()->AddClick([k = engine::Ref<KilitliButton>(kb)] { k->Click(); });
    return kilit;
}

SayfaKilitleri AddKilitler(const std::vector<SayfaPuzzlei>& puzzles) {
    SayfaKilitleri s;
    auto* kanvas = Object::Create("KilitKanvas")->AddComponent<KilitKanvas>();
    s.kilitKanvas = kanvas;
    KilitPaneli panel = MakeKilitPaneli(nullptr, {"Kilit_acma_canvas", "OpenLock", "KilitKapat", "yeteriKadarYok_object",
                                                  "YeteriKadarYokKapat"});
    // KilitKanvas works on the parts through these fields, so they are filled before the buttons
    // are bound to its methods.
    kanvas->Kilit_acma_canvas = panel.panel;
    kanvas->yeteriKadarYok_object = panel.yetersiz;
    kanvas->fiyatText = panel.fiyat;
    kanvas->resim = panel.resim;
    Ref<KilitKanvas> k = kanvas;
    panel.ac->AddClick([k] { k->OpenLock(); });
    panel.kapat->AddClick([k] { k->OpenKilitAcmaPanelAK(); });
    panel.yetersizKapat->AddClick([k] { k->YeteriKadarYokAK(); });

    std::map<std::string, std::shared_ptr<Sprite>> resimler;
    auto* registry = Object::Create("KilitliButonlar")->AddComponent<KilitliButonlar>();
    s.kilitliButonlar = registry;
    kanvas->kilitliButonlar = registry;
    for (const SayfaPuzzlei& p : puzzles) {
        // Free puzzles and entries without a button get no lock, so `kilitler` can be shorter than
        // `puzzles` and indexes do not match: prices 0, 5, 0, 8 give two locks, for the second and
        // fourth puzzle.
        if (p.price <= 0 || !p.button) continue;
        const std::string name = KilitliButonlar::KilitAdi(p.scene);
        Object* kilit = MakeKilitObjesi(*p.button, name, p.price, kanvas);
        registry->butonKilitİkilisi.push_back({name, p.button, kilit});
        s.kilitler.push_back(kilit);
        resimler[name] = p.picture;
    }
    // The map is captured by copy because the local one ends with this function; the copy also
    // keeps the sprites alive for as long as the lookup exists. An unknown lock name, or a puzzle
    // given without a picture, yields null.
    kanvas->resimBul = [resimler](const std::string& kilitAdi) -> std::shared_ptr<Sprite> {
        auto it = resimler.find(kilitAdi);
        return it != resimler.end() ? it->second : nullptr;
    };
    return s;
}

}  // namespace yapboz
