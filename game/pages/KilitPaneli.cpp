#include "game/pages/KilitPaneli.h"

#include <map>

#include "engine/ui/RectTransform.h"
#include "game/navigation/ButonSesi.h"
#include "game/navigation/OkumaYonu.h"
#include "game/pages/PageKit.h"
#include "game/stars/KilitGostergesi.h"
#include "game/stars/KilitKanvas.h"
#include "game/stars/KilitKanvasUiDil.h"
#include "game/stars/KilitliButonlar.h"
#include "game/stars/KilitliButton.h"

namespace yapboz {
using namespace engine;
using namespace pages;

namespace {

constexpr int kPanelLayer = 60;  // over the page and its other canvases
// The panel and its notice are one card size, so the notice covers the panel's close control.
constexpr Vec2 kKart{1160, 880};
constexpr Color kYetersizKart{1.0f, 0.93f, 0.8f, 1};
constexpr Color kKilitGolgesi{0.08f, 0.06f, 0.2f, 0.38f};
constexpr Color kCubukZemini{0.12f, 0.18f, 0.45f, 0.14f};
constexpr Color kAltin{1.0f, 0.8f, 0.18f, 1};
constexpr Color kAcYaziCizgisi{0.1f, 0.25f, 0.1f, 1};

// A place on the card by its centre, measured from the card's top left corner (held from the
// middle of the top edge, so that a right-to-left language can mirror it).
Object* Yer(const std::string& name, Object* kart, Vec2 merkez, Vec2 size) {
    return Box(name, kart, anchor::kTop, {merkez.x - kKart.x / 2, merkez.y}, size);
}

// The rows that read a way (the stars against the price, the way to earn them) run from right
// to left in Arabic, the arrow pointing left.
void ReadingDirection(Object* panel, Object* kart, Object* yetersizKart) {
    auto* yon = panel->AddComponent<OkumaYonu>();
    for (Object* k : {kart, yetersizKart})
        for (Object* o : k->children())
            if (o->name().rfind("yildiz_cubugu", 0) == 0 || o->name().rfind("yetersiz_", 0) == 0)
                yon->aynalananlar.push_back(o->GetComponent<RectTransform>());
    Object* ok = yetersizKart->FindDescendant("yetersiz_ok");
    yon->yonluResimler.push_back({ok->GetComponent<UIImage>(), Picture("Pictures/UI/right-arrow"), Picture("Pictures/UI/left-arrow")});
}

Text* Sayi(Object* o, const std::string& text, float size) {
    Text* t = Label(o, text, size);
    t->alignment = TextAlign::Left;
    t->wordWrap = false;
    return t;
}

// The child's stars against the price, as a bar that fills up to it, a star before it and the
// count after it ("3 / 20"), across the card at height `y`.
void YildizCubugu(const std::string& name, Object* kart, float y, KilitGostergesi& gosterge) {
    ShowPicture(Yer(name + "_yildiz", kart, {120, y}, {120, 120}), "Pictures/UI/star");
    Object* cubuk = Yer(name, kart, {510, y}, {620, 76});
    Paint(cubuk, kCubukZemini)->raycastTarget = false;
    Object* dolgu = Span(name + "_dolgu", cubuk, {0, 0}, {0, 1});
    Paint(dolgu, kAltin)->raycastTarget = false;
    gosterge.dolgular.push_back(dolgu->GetComponent<RectTransform>());
    Text* sayi = Sayi(Yer(name + "_sayi", kart, {975, y}, {270, 120}), "", 64);
    sayi->alignment = TextAlign::Center;
    sayi->outlineWidth = 4;
    sayi->outlineColor = kWhite;
    gosterge.sayilar.push_back(sayi);
}

// The notice that the stars are not enough: the stars still missing (the bar's empty part), how
// to earn them (puzzles and balloons make stars), and the text under the picture.
void YetersizUyarisi(KilitPaneli& p, const KilitPaneliAdlari& adlar, KilitKanvasUiDil& dil) {
    p.yetersiz = ModalPanel(adlar.yetersiz, p.panel, kKart, kYetersizKart);
    Object* kart = CardOf(p.yetersiz);
    YildizCubugu("yetersiz_cubuk", kart, -250, *p.gosterge);
    ShowPicture(Yer("yetersiz_yapboz", kart, {330, -450}, {170, 170}), "Pictures/UI/puzzle-piece");
    ShowPicture(Yer("yetersiz_balon", kart, {520, -450}, {170, 170}), "Pictures/UI/balloon");
    ShowPicture(Yer("yetersiz_ok", kart, {680, -450}, {110, 110}), "Pictures/UI/right-arrow");
    ShowPicture(Yer("yetersiz_kazanilan", kart, {840, -450}, {170, 170}), "Pictures/UI/glowing-star");
    // Clear of the pictures above it by a margin, whatever the language's length.
    LabelPair yazi = Labels("yetersiz", kart, anchor::kBottom, {0, 170}, {1020, 260}, 52);
    dil.yetersiz = yazi.plain;
    dil.yetersiz_arapca = yazi.arapca;
    yazi.arapca->text(kYetersizArapca);
    p.yetersizKapat = CornerButton(adlar.yetersizKapat, kart, anchor::kTopRight, "Pictures/UI/cross-mark");
    p.yetersiz->SetActive(false);
}

// The big open button along the bottom: a lock and the word; its face and lock follow the stars.
void AcDugmesi(KilitPaneli& p, const KilitPaneliAdlari& adlar, Object* kart, KilitKanvasUiDil& dil) {
    Object* ac = Box(adlar.ac, kart, anchor::kBottom, {0, 150}, {780, 200});
    p.gosterge->acZemin = Paint(ac, KilitGostergesi::kAcilir);
    p.gosterge->acIkon = ShowPicture(Box("ac_ikon", ac, anchor::kLeft, {115, 0}, {150, 150}), "Pictures/UI/unlocked");
    p.gosterge->acikKilit = p.gosterge->acIkon->sprite;
    p.gosterge->kapaliKilit = Picture("Pictures/UI/locked");
    LabelPair yazi = Labels("open", ac, anchor::kCentre, {100, 0}, {500, 180}, 72, kWhite);
    yazi.arapca->text(kAcArapca);
    yazi.arapca->fontSize = 80;
    for (Text* t : {static_cast<Text*>(yazi.plain), static_cast<Text*>(yazi.arapca)}) {
        t->outlineWidth = 5;
        t->outlineColor = kAcYaziCizgisi;
    }
    dil.open = yazi.plain;
    dil.open_arapca = yazi.arapca;
    ac->AddComponent<TiklamaSesi>();
    p.ac = ac->AddComponent<Button>();
}

}  // namespace

KilitPaneli MakeKilitPaneli(Object* parent, const KilitPaneliAdlari& adlar) {
    KilitPaneli p;
    Object* kapak = nullptr;  // the dimmed cover holding the card
    if (parent) {
        p.panel = kapak = ModalPanel(adlar.panel, parent, kKart);
    } else {
        p.panel = MakeCanvas(adlar.panel, kPanelLayer);
        kapak = ModalPanel("kapak", p.panel, kKart);
    }
    p.dil = p.panel->AddComponent<KilitKanvasUiDil>();
    p.gosterge = p.panel->AddComponent<KilitGostergesi>();
    Object* kart = CardOf(kapak);

    // Top left: the figure the stars buy, under a lock.
    p.resim = Yer("resim", kart, {260, -250}, {400, 400})->AddComponent<UIImage>();
    p.resim->preserveAspect = true;
    p.resim->raycastTarget = false;
    p.resim->enabled(false);  // until the panel opens on a puzzle
    ShowPicture(Yer("resim_kilit", kart, {440, -390}, {160, 160}), "Pictures/UI/locked");

    // Top right, clear of the close control: what opening costs, and the price beside a star.
    LabelPair soru = Labels("puzzleacmakicin", kart, anchor::kTopLeft, {715, -145}, {430, 200}, 50);
    soru.arapca->text(kPuzzleAcmakIcinArapca);
    p.dil->puzzleacmakicin = soru.plain;
    p.dil->puzzleacmakicin_arapca = soru.arapca;
    ShowPicture(Yer("fiyat_yildiz", kart, {600, -355}, {190, 190}), "Pictures/UI/star");
    p.fiyat = Sayi(Yer("fiyatText", kart, {905, -355}, {390, 210}), "0", 170);
    p.fiyat->outlineWidth = 8;
    p.fiyat->outlineColor = {1, 0.85f, 0.3f, 1};

    // What the child has against it, then the button that spends it.
    YildizCubugu("yildiz_cubugu", kart, -530, *p.gosterge);
    AcDugmesi(p, adlar, kart, *p.dil);
    p.kapat = CornerButton(adlar.kapat, kart, anchor::kTopRight, "Pictures/UI/cross-mark");

    YetersizUyarisi(p, adlar, *p.dil);
    ReadingDirection(p.panel, kart, CardOf(p.yetersiz));
    p.panel->SetActive(false);
    return p;
}

Object* MakeKilitObjesi(Button& puzzleButton, const std::string& lockName, int price, KilitKanvas* kanvas) {
    Object* kilit = Fill(lockName, &puzzleButton.gameObject());
    Paint(kilit, kKilitGolgesi);
    // The lock sits in the top right corner, so the figure it keeps stays recognisable.
    ShowPicture(Span("kilit_ikon", kilit, {0.56f, 0.5f}, {0.98f, 0.98f}), "Pictures/UI/locked");
    // The price on a light pill along the bottom: the number, then a star.
    Object* hap = Span("kilit_fiyat", kilit, {0.06f, 0.04f}, {0.94f, 0.34f});
    Paint(hap, {1, 0.97f, 0.85f, 0.95f})->raycastTarget = false;
    Text* sayi = Label(Span("kilit_fiyat_text", hap, {0, 0}, {0.6f, 1}), std::to_string(price), 80);
    sayi->alignment = TextAlign::Right;
    sayi->wordWrap = false;
    ShowPicture(Span("kilit_fiyat_yildiz", hap, {0.6f, 0.08f}, {0.98f, 0.92f}), "Pictures/UI/star");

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
    panel.gosterge->fiyat = [] { return KilitKanvas::KilitAcmaFiyat; };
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
        if (p.price <= 0 || !p.button) continue;
        const std::string name = KilitliButonlar::KilitAdi(p.scene);
        Object* kilit = MakeKilitObjesi(*p.button, name, p.price, kanvas);
        registry->butonKilitİkilisi.push_back({name, p.button, kilit});
        s.kilitler.push_back(kilit);
        resimler[name] = p.picture;
    }
    kanvas->resimBul = [resimler](const std::string& kilitAdi) -> std::shared_ptr<Sprite> {
        auto it = resimler.find(kilitAdi);
        return it != resimler.end() ? it->second : nullptr;
    };
    return s;
}

}  // namespace yapboz
