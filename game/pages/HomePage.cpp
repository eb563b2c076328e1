#include "game/pages/HomePage.h"

#include <algorithm>

#include "engine/core/Ref.h"
#include "engine/io/Resources.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "game/device/DeviceObjects.h"
#include "game/language/ArayuzYazisi.h"
#include "game/language/UIObjects.h"
#include "game/navigation/AnaSayfaButtons.h"
#include "game/navigation/AnasayfaIslevleri.h"
#include "game/navigation/OkumaYonu.h"
#include "game/pages/Categories.h"
#include "game/pages/CreditsPanel.h"
#include "game/pages/PageKit.h"
#include "game/pages/SettingsPanel.h"
#include "game/scenes/PuzzleTemplate.h"

namespace yapboz {
using namespace engine;
using namespace pages;

namespace {
constexpr Vec2 kCategoryCard{420, 620};
constexpr float kCategoryStep = kCategoryCard.x + 40;

// The figure's box on a card: the card less its margins and its name strip.
constexpr Vec2 kCardPictureInset{70, 190};

// A card shows its figure a few hundred pixels across: the button-sized copy serves wherever it
// is at least that large on the screen, so the first frame does not decode three full figures.
std::string CardPicture(Object* canvas, const std::string& figure) {
    const std::string thumb = ThumbnailOf(figure);
    const auto image = thumb.empty() ? nullptr : Resources::LoadPicture(thumb);
    if (!image) return figure;
    const Vec2 box = kCategoryCard - kCardPictureInset;
    const float drawn = std::min(box.x, box.y) * canvas->GetComponent<Canvas>()->scaleFactor();
    return static_cast<float>(std::min(image->width, image->height)) >= drawn ? thumb : figure;
}

// A category card: its figure above, its name below.
Button* CategoryCard(Object* canvas, const CategoryLook& look, float x) {
    Button* b = PictureButton(look.button, canvas, anchor::kCentre, {x, -70}, kCategoryCard, CardPicture(canvas, look.picture));
    Object* card = &b->gameObject();
    card->FindDescendant("resim")->GetComponent<RectTransform>()->Set({0, 0}, {1, 1}, anchor::kCentre, {0, 60},
                                                                       {-kCardPictureInset.x, -kCardPictureInset.y});
    Paint(Box("serit", card, anchor::kBottom, {0, 75}, {kCategoryCard.x - 30, 120}), look.colour)->raycastTarget = false;
    LabelPair name = Labels("ad", card, anchor::kBottom, {0, 75}, {kCategoryCard.x - 50, 120}, 52);
    auto* yazi = card->AddComponent<ArayuzYazisi>();
    yazi->anahtar = PageScene(look.category);
    yazi->yazi = name.plain;
    yazi->yazi_arapca = name.arapca;
    return b;
}
// The game's name over the cards, with a puzzle piece: something to look at, nothing to press.
void Title(Object* canvas) {
    Object* title = Box("baslik", canvas, anchor::kTop, {0, -130}, {900, 170});
    ShowPicture(Box("parca", title, anchor::kLeft, {110, 0}, {150, 150}), "Pictures/UI/puzzle-piece");
    Text* name = Label(Box("ad", title, anchor::kCentre, {80, 0}, {620, 170}), kGameName, 130, kWhite);
    name->outlineWidth = 0.07f;
    name->outlineColor = kInk;
}
}  // namespace

void BuildHomePage() {
    Object* camera = Object::Create("Main Camera");
    camera->tag("MainCamera");
    auto* cam = camera->AddComponent<Camera>();
    cam->orthographicSize = kCameraSize;
    cam->backgroundColor = {0.55f, 0.8f, 0.95f, 1};
    FitToScreen(camera);

    Object* canvas = MakeCanvas("anasayfa_canvas", 0);
    auto* islevler = canvas->AddComponent<AnasayfaIslevleri>();
    auto* paneller = canvas->AddComponent<AnaSayfaButtons>();
    auto* etiketler = canvas->AddComponent<UIObjects>();

    islevler->open_animals_homepage = CategoryCard(canvas, kCategories[0], -kCategoryStep);
    islevler->open_professions_homepage = CategoryCard(canvas, kCategories[1], 0);
    islevler->open_fruits_homepage = CategoryCard(canvas, kCategories[2], kCategoryStep);

    Title(canvas);
    // In Arabic the cards read from right to left too.
    auto* yon = canvas->AddComponent<OkumaYonu>();
    for (const CategoryLook& look : kCategories)
        if (Object* card = canvas->FindDescendant(look.button)) yon->aynalananlar.push_back(card->GetComponent<RectTransform>());

    Ref<AnaSayfaButtons> p = paneller;
    CornerButton("ayarlar_button", canvas, anchor::kTopRight, "Pictures/UI/gear")->AddClick([p] { p->AyarPanelAK(); });
    paneller->ayarlar = BuildSettingsPanel(canvas, paneller, etiketler);
    paneller->jenerik = BuildCreditsPanel(canvas, paneller);
}

}  // namespace yapboz
