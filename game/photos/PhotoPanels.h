#pragma once
// The parent's side of the family photos on the home page, behind the parent gate: the photo
// panel (the kept photos with a remove key each, and an add key), the preview that shows the
// frame a new photo is cut to (the centre, moved with the arrows), and the picture-and-word
// message that tells why a photo was refused. A file dropped onto the window, chosen in the
// page's picker or given with --add-photo opens the gate and then its preview.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/io/PhotoImport.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/photos/PhotoAlbum.h"

namespace yapboz {

class ParentGate;

class PhotoSettings : public engine::Component {
public:
    engine::Ref<ParentGate> gate;
    engine::Ref<engine::Object> panel;     // "fotograf_paneli"
    engine::Ref<engine::Object> grid;      // the thumbnails in the panel
    engine::Ref<engine::Object> preview;   // "fotograf_onizleme"
    engine::Ref<engine::UIImage> previewImage;
    engine::Ref<engine::Object> message;   // "fotograf_mesaji"
    engine::Ref<engine::UIImage> messageImage;
    engine::Ref<engine::Text> messageText;
    engine::Ref<engine::RichText> messageTextArapca;

    // The photo panel, once the gate is answered.
    void OpenPanel();
    void ClosePanel();
    // A file from outside: the gate, then its preview (or the message that refuses it).
    void Offer(const std::string& file);
    // The preview's keys.
    void MoveFrame(int step);
    void KeepDraft();
    void DropDraft();
    // What the photo panel's keys do.
    void Add();
    void Remove(int id);
    // Shows why a photo was refused; hides the message for None.
    void Tell(engine::PhotoProblem problem);

    // Adds a file as a parent would once past the gate, framed at the centre: for the scripts.
    engine::PhotoProblem AddAsParent(const std::string& file, int& id);

    static inline engine::Ref<PhotoSettings> instance;
    // Files handed to the game before any home page took them (--add-photo).
    static inline std::string offeredAtStart;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void FillGrid();
    void ShowDraft();
    void FollowAlbum();

    PhotoDraft draft_;
    float position_ = 0.5f;
    bool cardShown_ = false;
};

// Builds the gate, the photo panel, the preview and the message under the home page's canvas.
PhotoSettings* BuildPhotoPanels(engine::Object* canvas);

}  // namespace yapboz
