/*
 * Builds the photo page and the photo puzzle and carries the child between them. A thumbnail's
 * click leaves the photo's id in PhotoPuzzleChoice and loads the puzzle scene, whose registered
 * builder reads it back. That builder fills a PuzzleEntry by hand and passes it to the same
 * BuildPuzzleScene, then adds a way back to the photo page. Separately, a listener on a puzzle's
 * piece count remembers the grid once no piece is left.
 */
#include "game/photos/PhotoScenes.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/platform/PickedFiles.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "game/common/YapbozTur.h"
#include "game/navigation/GeriButton.h"
#include "game/navigation/SceneLoadScreen.h"
#include "game/pages/CategoryPage.h"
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
constexpr Color kPhotoSky{0.78f, 0.7f, 0.95f, 1};

// The photo puzzle's own way back: to the photo page, as the back key goes.
class PhotoPageButton : public Component {
public:
    void Start() override {
        if (auto* b = GetComponent<Button>()) b->AddClick([this] { StartCoroutine(Back()); });
    }

private:
    Routine Back() {
        // The history loses its top entry but is never emptied: three scenes become two, a single
        // one stays. The previous scene is updated after the pop, so that it works from the
        // shortened list.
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
        // The callback captures this, so the handle is kept for OnDestroy to end the subscription
        // before the component goes.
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

Object* PhotoButton(const CategoryPage& p, const StoredPhoto& photo, int index) {
    const std::string name = "foto (" + std::to_string(photo.id) + ")";
    Button* b = PictureButton(name, ButtonPageOf(p, index), anchor::kCentre, ButtonCell(index, kPhotoButton), kPhotoButton, "");
    // A photo that can't be loaded still gets its button; only the sprite is left unset.
    if (auto* img = b->gameObject().FindDescendant("resim")->GetComponent<UIImage>())
        if (auto thumb = LoadPhoto(photo.id, 384))
            img->sprite = Sprite::Make(thumb, static_cast<float>(std::max(thumb->width, thumb->height)),
                                       "photos/" + std::to_string(photo.id) + "/button");
    // Copied out because the click comes long after this call, when the reference to the stored
    // photo may no longer hold.
    const int id = photo.id;
    b->AddClick([id] {
        PhotoPuzzleChoice::id = id;
        SceneManager::LoadSceneAsync(kPhotoPuzzleScene);
    });
    return &b->gameObject();
}
}  // namespace

void BuildPhotoPage() {
    const auto& photos = PhotoStore::List();
    CategoryPage p = BuildButtonPage(kPhotoPage, kPhotoSky, kPhotoButton, static_cast<int>(photos.size()));
    for (std::size_t i = 0; i < photos.size(); ++i)
        p.puzzleButtons.push_back(PhotoButton(p, photos[i], static_cast<int>(i)));
    AddPageControls(p, kPhotoButton);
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
        // An id without a photo ends here with an empty scene: the child is sent to the photo
        // page, or to the None category's page when no photo is left.
        Log::Error("photo puzzle: no photo " + std::to_string(id));
        SceneManager::LoadSceneAsync(HasPhotos() ? kPhotoPage : PageScene(YapbozTurleri::None));
        return {};
    }
    // This static outlives scenes, so without the write it would keep the category set before.
    YapbozTur::yapbozTuru = YapbozTurleri::None;
    PuzzleScene s = BuildPuzzleScene(entry, picture);
    if (Object* back = Object::Find("AnaSayfaButton")) back->AddComponent<PhotoPageButton>();
    return s;
}

void RememberGridWhenFinished(const PuzzleScene& s) {
    if (!s.camera || !s.controller) return;
    // The recorder's Start subscribes through controller, so the fields must be filled right here,
    // before Start runs.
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
    // The id is read when the scene is built, not at registration, so each load plays the latest
    // choice.
    engine.RegisterScene(kPhotoPuzzleScene, [] { BuildPhotoPuzzle(PhotoPuzzleChoice::id); });
}

}  // namespace yapboz
