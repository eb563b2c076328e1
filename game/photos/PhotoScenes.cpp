#include "game/photos/PhotoScenes.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/platform/PickedFiles.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "game/common/YapbozTur.h"
#include "game/device/DeviceObjects.h"
#include "game/language/ArayuzYazisi.h"
#include "game/navigation/AnasayfaBack.h"
#include "game/navigation/GeriButton.h"
#include "game/navigation/ParmakKaydirma.h"
#include "game/navigation/SayfaGostergesi.h"
#include "game/navigation/SceneLoadScreen.h"
#include "game/navigation/Swiping.h"
#include "game/pages/PageKit.h"
#include "game/photos/PhotoAlbum.h"
#include "game/photos/PhotoPanels.h"
#include "game/puzzle/MainCameraComponents.h"
#include "game/puzzle/PuzzleComplete.h"

namespace yapboz {
using namespace engine;
using namespace pages;

namespace {
constexpr Vec2 kPhotoButton{400, 320};
constexpr float kPhotoGap = 40;
constexpr float kPhotoGridY = -70;
constexpr int kPhotosPerPage = 6;
constexpr float kPhotoPageDistance = 2600;  // further apart than the widest screen
constexpr Color kPhotoSky{0.78f, 0.7f, 0.95f, 1};

Vec2 PhotoCell(int slot) {
    const int column = slot % 3, row = slot / 3;
    return {(column - 1) * (kPhotoButton.x + kPhotoGap), (0.5f - row) * (kPhotoButton.y + kPhotoGap)};
}

// The photo puzzle's own way back: to the photo page, as the back key goes.
class PhotoPageButton : public Component {
public:
    void Start() override {
        if (auto* b = GetComponent<Button>()) b->AddClick([this] { StartCoroutine(Back()); });
    }

private:
    Routine Back() {
        auto& sceneler = GeriButton::sceneler;
        if (sceneler.size() > 1) sceneler.pop_back();
        GeriButton::OncekiSceneGuncelle();
        SceneLoadScreen::Show();
        co_await WaitForSeconds(0.2);
        SceneLoadScreen::asyncOperation = SceneManager::LoadSceneAsync(kPhotoPage);
    }
};

// Stores the grid of the puzzle once its last piece is in.
class FinishedGrid : public Component {
public:
    Ref<MainCameraComponents> controller;
    int columns = 2, rows = 2;

    void Start() override {
        if (MainCameraComponents* c = controller.get())
            handle_ = c->ParcaSayisiEvent.Subscribe([this](int left) {
                if (left == 0) RememberFinishedGrid(columns, rows);
            });
    }
    void OnDestroy() override {
        if (MainCameraComponents* c = controller.get(); c && handle_) c->ParcaSayisiEvent.Unsubscribe(handle_);
        handle_ = 0;
    }

private:
    EventHandle handle_ = 0;
};

void PhotoButton(Object* page, const StoredPhoto& photo, int slot) {
    const std::string name = "foto (" + std::to_string(photo.id) + ")";
    Button* b = PictureButton(name, page, anchor::kCentre, PhotoCell(slot), kPhotoButton, "");
    if (auto* img = b->gameObject().FindDescendant("resim")->GetComponent<UIImage>())
        if (auto thumb = LoadPhoto(photo.id, 384))
            img->sprite = Sprite::Make(thumb, static_cast<float>(std::max(thumb->width, thumb->height)),
                                       "photos/" + std::to_string(photo.id) + "/button");
    const int id = photo.id;
    b->AddClick([id] {
        PhotoPuzzleChoice::id = id;
        SceneManager::LoadSceneAsync(kPhotoPuzzleScene);
    });
}
}  // namespace

void BuildPhotoPage() {
    Object* camera = Object::Create("Main Camera");
    camera->tag("MainCamera");
    auto* cam = camera->AddComponent<Camera>();
    cam->orthographicSize = kCameraSize;
    cam->backgroundColor = kPhotoSky;
    FitToScreen(camera);

    Object* canvas = MakeCanvas("sayfa_canvas", 0);
    CornerButton("AnasayfaBack", canvas, anchor::kTopLeft, "Pictures/UI/house")->gameObject().AddComponent<AnasayfaBack>();
    LabelPair title = Labels("sayfa_basligi", canvas, anchor::kTop, {0, -110}, {900, 150}, 84, kWhite);
    for (Text* t : {static_cast<Text*>(title.plain), static_cast<Text*>(title.arapca)}) {
        t->outlineWidth = 0.08f;
        t->outlineColor = kInk;
    }
    auto* yazi = canvas->AddComponent<ArayuzYazisi>();
    yazi->anahtar = kPhotoPage;
    yazi->yazi = title.plain;
    yazi->yazi_arapca = title.arapca;

    const auto& photos = PhotoStore::List();
    const int pageCount = std::max(1, static_cast<int>((photos.size() + kPhotosPerPage - 1) / kPhotosPerPage));
    const Vec2 pageSize{kSafeWidth, 2 * kPhotoButton.y + kPhotoGap};
    Object* strip = Box("sayfalar", canvas, anchor::kCentre, {0, kPhotoGridY}, pageSize);
    std::vector<Object*> pages;
    for (int i = 0; i < pageCount; ++i)
        pages.push_back(Box("sayfa (" + std::to_string(i + 1) + ")", strip, anchor::kCentre, {i * kPhotoPageDistance, 0}, pageSize));
    for (std::size_t i = 0; i < photos.size(); ++i) PhotoButton(pages[i / kPhotosPerPage], photos[i], static_cast<int>(i % kPhotosPerPage));

    auto* swiping = canvas->AddComponent<Swiping>();
    swiping->sayfa_sayisi = pageCount;
    swiping->mesafe = kPhotoPageDistance;
    swiping->hiz = kPhotoPageDistance / 0.4f;
    swiping->rect = strip->GetComponent<RectTransform>();
    Ref<Swiping> sw = swiping;
    auto* gosterge = canvas->AddComponent<SayfaGostergesi>();
    gosterge->swiping = swiping;
    const float arrowX = 1.5f * kPhotoButton.x + kPhotoGap + 26 + 70;
    gosterge->geri = PictureButton("SwipeGeri", canvas, anchor::kCentre, {-arrowX, kPhotoGridY}, {140, 260}, "Pictures/UI/left-arrow");
    gosterge->geri->AddClick([sw] { sw->SwipeGeri(); });
    gosterge->ileri = PictureButton("SwipeIleri", canvas, anchor::kCentre, {arrowX, kPhotoGridY}, {140, 260}, "Pictures/UI/right-arrow");
    gosterge->ileri->AddClick([sw] { sw->SwipeIleri(); });
    auto* parmak = canvas->AddComponent<ParmakKaydirma>();
    parmak->swiping = swiping;
    parmak->alanlar = {strip, &gosterge->geri->gameObject(), &gosterge->ileri->gameObject()};
}

PuzzleScene BuildPhotoPuzzle(int id) {
    PuzzleEntry entry;
    entry.scene = kPhotoPuzzleScene;
    entry.category = YapbozTurleri::None;
    // The reward shows and speaks no name, and no call sounds.
    entry.figure = kNamelessFigure;
    entry.picture = "photos/" + std::to_string(id);
    std::shared_ptr<const Image> picture;
    if (auto photo = LoadPhoto(id, kPhotoSide)) {
        picture = std::make_shared<const Image>(RoundedPhoto(*photo));
        std::tie(entry.columns, entry.rows) = PhotoGrid(photo->width, photo->height);
    } else {
        Log::Error("photo puzzle: no photo " + std::to_string(id));
        SceneManager::LoadSceneAsync(HasPhotos() ? kPhotoPage : PageScene(YapbozTurleri::None));
        return {};
    }
    YapbozTur::yapbozTuru = YapbozTurleri::None;
    PuzzleScene s = BuildPuzzleScene(entry, picture);
    if (Object* back = Object::Find("AnaSayfaButton")) back->AddComponent<PhotoPageButton>();
    return s;
}

void RememberGridWhenFinished(const PuzzleScene& s) {
    if (!s.camera || !s.controller) return;
    auto* recorder = s.camera->AddComponent<FinishedGrid>();
    recorder->controller = s.controller;
    recorder->columns = s.entry.columns;
    recorder->rows = s.entry.rows;
}

void ResetPhotoState() {
    PhotoStore::Close();
    PickedFiles::Reset();
    PhotoSettings::offeredAtStart.clear();
    PhotoPuzzleChoice::id = 0;
}

void RegisterPhotoScenes(Engine& engine) {
    engine.RegisterScene(kPhotoPage, [] { BuildPhotoPage(); });
    engine.RegisterScene(kPhotoPuzzleScene, [] { BuildPhotoPuzzle(PhotoPuzzleChoice::id); });
}

}  // namespace yapboz
