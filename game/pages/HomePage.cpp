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
#include "game/photos/PhotoAlbum.h"
#include "game/photos/PhotoPanels.h"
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

// With the family's photos a fourth card joins, and the four share the width three had.
constexpr float kFourCardsWidth = 330;
constexpr float kFourCardsStep = kFourCardsWidth + 40;

// A category card: its figure above, its name (the interface text `key`) below.
Button* CategoryCard(Object* canvas, const CategoryLook& look, float x, float width, const std::string& picture,
                     const std::string& key) {
    const Vec2 size{width, kCategoryCard.y};
    Button* b = PictureButton(look.button, canvas, anchor::kCentre, {x, -70}, size, picture);
    Object* card = &b->gameObject();
    card->FindDescendant("resim")->GetComponent<RectTransform>()->Set({0, 0}, {1, 1}, anchor::kCentre, {0, 60},
                                                                       {-kCardPictureInset.x, -kCardPictureInset.y});
    Paint(Box("serit", card, anchor::kBottom, {0, 75}, {width - 30, 120}), look.colour)->raycastTarget = false;
    LabelPair name = Labels("ad", card, anchor::kBottom, {0, 75}, {width - 50, 120}, width < kCategoryCard.x ? 44 : 52);
    auto* yazi = card->AddComponent<ArayuzYazisi>();
    yazi->anahtar = key;
    yazi->yazi = name.plain;
    yazi->yazi_arapca = name.arapca;
    return b;
}
// The family's photos: a picture frame on a soft violet.
constexpr CategoryLook kPhotoCard{YapbozTurleri::None, "open_photos_homepage", "Pictures/UI/framed-picture",
                                  {0.78f, 0.7f, 0.95f, 1}};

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

    const bool photos = HasPhotos();
    const float width = photos ? kFourCardsWidth : kCategoryCard.x, step = photos ? kFourCardsStep : kCategoryStep;
    const float first = photos ? -1.5f * step : -step;
    Button* cards[3];
    for (int i = 0; i < 3; ++i) {
        const CategoryLook& look = kCategories[i];
        cards[i] = CategoryCard(canvas, look, first + i * step, width, CardPicture(canvas, look.picture), PageScene(look.category));
    }
    islevler->open_animals_homepage = cards[0];
    islevler->open_professions_homepage = cards[1];
    islevler->open_fruits_homepage = cards[2];
    if (photos) {
        Ref<AnasayfaIslevleri> open = islevler;
        CategoryCard(canvas, kPhotoCard, first + 3 * step, width, kPhotoCard.picture, kPhotoPage)
            ->AddClick([open] { open->OpenScene(kPhotoPage, YapbozTurleri::None); });
    }

    Title(canvas);
    // In Arabic the cards read from right to left too.
    auto* yon = canvas->AddComponent<OkumaYonu>();
    for (const CategoryLook& look : kCategories)
        if (Object* card = canvas->FindDescendant(look.button)) yon->aynalananlar.push_back(card->GetComponent<RectTransform>());

    Ref<AnaSayfaButtons> p = paneller;
    CornerButton("ayarlar_button", canvas, anchor::kTopRight, "Pictures/UI/gear")->AddClick([p] { p->AyarPanelAK(); });
    paneller->ayarlar = BuildSettingsPanel(canvas, paneller, etiketler);
    paneller->jenerik = BuildCreditsPanel(canvas, paneller);
    BuildPhotoPanels(canvas);
}

}  // namespace yapboz
