/*
 * Builds the photo panels on one canvas and runs them through a PhotoSettings component. A file
 * comes in through Start or Update and goes to Offer, which asks the gate unless the photo panel
 * is open and then reads the file into draft_. The preview draws that draft again after each move
 * of the frame until KeepDraft stores it or DropDraft lets it go. Opening and closing also keep
 * GeriButton's topmost object in step. Handlers hold Refs to the component, as they run long after
 * the panels are built.
 */
#include "game/photos/PhotoPanels.h"

#include <algorithm>

#include "engine/platform/PickedFiles.h"
#include "engine/render/Sprite.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/language/Diller.h"
#include "game/language/LabelPair.h"
#include "game/navigation/GeriButton.h"
#include "game/navigation/NavigationTexts.h"
#include "game/pages/PageKit.h"
#include "game/photos/ParentGate.h"

namespace yapboz {
using namespace engine;
using namespace pages;

namespace {
constexpr Vec2 kThumb{200, 150};
// Leaves 16 units between thumbnails across and 10 down. Six columns and the five rows used below
// make 30 places, which is kMaxPhotos; a higher limit needs more rows.
constexpr Vec2 kThumbStep{216, 160};
constexpr int kThumbColumns = 6;
constexpr Vec2 kPreviewBox{1000, 750};

// A null image gives a null sprite, so a photo that cannot be read leaves its place empty while
// the rest of the grid is still built.
std::shared_ptr<Sprite> SpriteOf(std::shared_ptr<const Image> image, const std::string& path) {
    if (!image) return nullptr;
    return Sprite::Make(image, static_cast<float>(std::max(image->width, image->height)), path);
}

void SetLabels(Text* plain, RichText* arapca, const std::string& key) {
    ShowLabelPair(plain, arapca);
    auto it = Diller::ui_dict.find(key);
    // A key missing from the language file gives an empty caption, which also clears the text of
    // an earlier message.
    const std::string text = it != Diller::ui_dict.end() ? it->second : std::string();
    if (plain) plain->text(text);
    if (arapca) arapca->text(text);
}

void OpenOnTop(Object* panel) {
    panel->SetActive(true);
    GeriButton::En_ustteki_obje(panel);
}

void CloseFromTop(Object* panel) {
    if (!panel) return;
    panel->SetActive(false);
    // Another panel may have been opened on top since; its place is left alone.
    if (GeriButton::En_ustteki_obje() == panel) GeriButton::En_ustteki_obje(nullptr);
}

ParentGate* BuildGate(Object* canvas) {
    // Most often opened over the settings panel, which it covers whole.
    Object* panel = ModalPanel("ebeveyn_kapisi", canvas, kSettingsCard);
    Object* card = CardOf(panel);
    auto* gate = panel->AddComponent<ParentGate>();
    gate->panel = panel;
    Ref<ParentGate> g = gate;
    // A tap beside the card closes the gate, as most of a child's taps would land there.
    panel->AddComponent<Button>()->AddClick([g] { g->Close(); });
    CornerButton("kapi_kapat", card, anchor::kTopRight, "Pictures/UI/cross-mark")->AddClick([g] { g->Close(); });
    ShowPicture(Box("kapi_resmi", card, anchor::kTop, {-430, -100}, {110, 110}), "Pictures/UI/locked");
    LabelPair soru = Labels("kapi_sorusu", card, anchor::kCentre, {0, 330}, {760, 130}, 76);
    gate->soru = soru.plain;
    gate->soru_arapca = soru.arapca;
    for (int i = 0; i < ParentGate::kWords; ++i) {
        // The index less 1.5 centres four dots: they stand at -105, -35, 35 and 105. With another
        // number of words the 1.5 has to change too.
        Object* dot = Box("kapi_noktasi (" + std::to_string(i + 1) + ")", card, anchor::kCentre, {(i - 1.5f) * 70, 225}, {44, 44});
        Paint(dot, kInk)->raycastTarget = false;
        gate->noktalar.push_back(dot);
    }
    // Places run row by row from the top left: -210, 0 and 210 across, and 90, -80 and -250 down.
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column) gate->yerler.push_back({(column - 1) * 210.0f, 90 - row * 170.0f});
    for (int digit = 1; digit <= 9; ++digit) {
        // Digit 1 starts on the first place and so on; each new question lays the keys out afresh.
        // The empty picture path leaves the card bare for the digit written on it.
        Button* key = PictureButton("kapi_rakam (" + std::to_string(digit) + ")", card, anchor::kCentre,
                                    gate->yerler[static_cast<std::size_t>(digit - 1)], {180, 150}, "");
        Label(Fill("rakam", &key->gameObject()), std::to_string(digit), 96);
        key->AddClick([g, digit] { g->Press(digit); });
        // Added in the order of the digits, as the gate counts on index k being the key of digit k
        // + 1.
        gate->tuslar.push_back(&key->gameObject());
    }
    panel->SetActive(false);
    return gate;
}

void BuildPanel(PhotoSettings* s, Object* canvas) {
    Object* panel = ModalPanel("fotograf_paneli", canvas, {1400, 1000});
    Object* card = CardOf(panel);
    Ref<PhotoSettings> self = s;
    CornerButton("fotograf_paneli_kapat", card, anchor::kTopRight, "Pictures/UI/cross-mark")->AddClick([self] { self->ClosePanel(); });
    ShowPicture(Box("fotograf_paneli_resmi", card, anchor::kTop, {0, -95}, {120, 120}), "Pictures/UI/framed-picture");
    PictureButton("fotograf_ekle", card, anchor::kTopLeft, {150, -100}, {220, 160}, "Pictures/UI/camera-with-flash")
        ->AddClick([self] { self->Add(); });
    s->panel = panel;
    // Six steps by five, 1296x800. FillGrid makes this box anew with the same name, offset and
    // size, so the two have to be changed together.
    s->grid = Box("fotograflar", card, anchor::kCentre, {0, -80}, {kThumbStep.x * kThumbColumns, kThumbStep.y * 5});
    panel->SetActive(false);
}

void BuildPreview(PhotoSettings* s, Object* canvas) {
    Object* panel = ModalPanel("fotograf_onizleme", canvas, {1400, 1000});
    Object* card = CardOf(panel);
    Ref<PhotoSettings> self = s;
    // The image has no sprite until ShowDraft gives it one, so it is added directly rather than
    // through ShowPicture.
    auto* image = Box("onizleme_resmi", card, anchor::kCentre, {0, 60}, kPreviewBox)->AddComponent<UIImage>();
    image->preserveAspect = true;
    image->raycastTarget = false;
    s->previewImage = image;
    PictureButton("onizleme_geri", card, anchor::kCentre, {-610, 60}, {140, 240}, "Pictures/UI/left-arrow")
        ->AddClick([self] { self->MoveFrame(-1); });
    PictureButton("onizleme_ileri", card, anchor::kCentre, {610, 60}, {140, 240}, "Pictures/UI/right-arrow")
        ->AddClick([self] { self->MoveFrame(1); });
    PictureButton("onizleme_tamam", card, anchor::kBottom, {170, 110}, {240, 150}, "Pictures/UI/check-mark-button")
        ->AddClick([self] { self->KeepDraft(); });
    PictureButton("onizleme_iptal", card, anchor::kBottom, {-170, 110}, {240, 150}, "Pictures/UI/cross-mark")
        ->AddClick([self] { self->DropDraft(); });
    s->preview = panel;
    panel->SetActive(false);
}

void BuildMessage(PhotoSettings* s, Object* canvas) {
    Object* panel = ModalPanel("fotograf_mesaji", canvas, {1100, 760});
    Object* card = CardOf(panel);
    Ref<PhotoSettings> self = s;
    auto* image = ShowPicture(Box("mesaj_resmi", card, anchor::kCentre, {0, 150}, {260, 260}), "Pictures/UI/warning");
    s->messageImage = image;
    LabelPair text = Labels("mesaj_yazisi", card, anchor::kCentre, {0, -80}, {980, 180}, 66);
    s->messageText = text.plain;
    s->messageTextArapca = text.arapca;
    // Telling "no problem" is how the message is closed.
    PictureButton("mesaj_tamam", card, anchor::kBottom, {0, 110}, {240, 150}, "Pictures/UI/check-mark-button")
        ->AddClick([self] { self->Tell(PhotoProblem::None); });
    s->message = panel;
    panel->SetActive(false);
}
}  // namespace

PhotoSettings* BuildPhotoPanels(Object* canvas) {
    auto* s = canvas->AddComponent<PhotoSettings>();
    // The order of building is the order of drawing: the preview lies over the photo panel, and
    // the message over both, so a refusal can be read whichever of them is open.
    BuildPanel(s, canvas);
    BuildPreview(s, canvas);
    BuildMessage(s, canvas);
    s->gate = BuildGate(canvas);  // last: over the panels it guards
    return s;
}

void PhotoSettings::Awake() { instance = this; }

void PhotoSettings::OnDestroy() {
    // A newer component may have taken the place already, as when the page is loaded again; the
    // old one must not clear it.
    if (instance.get() == this) instance.reset();
}

void PhotoSettings::Start() {
    // Whether the page was built with the photos' card is read from the scene itself; FollowAlbum
    // compares the album with this.
    cardShown_ = Object::Find("open_photos_homepage") != nullptr;
    if (offeredAtStart.empty()) return;
    std::string file = std::move(offeredAtStart);
    // Emptied before the offer, so the same file is not offered again at a later start. The
    // explicit clear is needed because a string that was moved from may still hold text.
    offeredAtStart.clear();
    Offer(file);
}

void PhotoSettings::Update() {
    if (auto file = PickedFiles::Take()) Offer(*file);
    FollowAlbum();
}

void PhotoSettings::OpenPanel() {
    Ref<PhotoSettings> self = this;
    if (ParentGate* g = gate.get())
        g->Open([self] {
            if (PhotoSettings* s = self.get()) {
                // Filled before it is shown, so the panel opens with the album as it is now.
                s->FillGrid();
                OpenOnTop(s->panel.get());
            }
        });
}

void PhotoSettings::ClosePanel() { CloseFromTop(panel.get()); }

// The home page shows the photos' card only while there are photos: it is built anew when that
// changes, once the parent is done with the panels (however they were closed).
void PhotoSettings::FollowAlbum() {
    // Runs every frame and mostly ends here. Adding a second photo changes nothing; the first
    // photo added or the last one removed does.
    if (HasPhotos() == cardShown_) return;
    for (const Ref<Object>& p : {panel, preview, message}) {
        Object* o = p.get();
        if (o && o->activeInHierarchy()) return;
    }
    // An open gate counts as a panel too: the file waiting behind it would be lost if the page
    // were loaded now.
    if (ParentGate* g = gate.get(); g && g->shown()) return;
    // Set before the load is asked for: loading does not block, so Update may run again in the
    // meantime and would otherwise ask for another load each frame.
    cardShown_ = HasPhotos();
    SceneManager::LoadSceneAsync(kAnaSayfa);
}

void PhotoSettings::Offer(const std::string& file) {
    Ref<PhotoSettings> self = this;
    // The file name is copied, since the gate may run this long after the caller's string is gone.
    // The component is looked up again for the same reason.
    auto open = [self, file] {
        PhotoSettings* s = self.get();
        if (!s) return;
        // The file is read only now, after the gate, so a child who drops a picture sees the gate
        // and no message about the file.
        s->draft_ = ReadPhotoDraft(file);
        if (s->draft_.problem != PhotoProblem::None) {
            s->Tell(s->draft_.problem);
            s->draft_ = {};
            return;
        }
        s->position_ = 0.5f;
        s->ShowDraft();
        OpenOnTop(s->preview.get());
    };
    Object* p = panel.get();
    if (p && p->activeInHierarchy()) open();  // the parent is past the gate already
    else if (ParentGate* g = gate.get()) g->Open(open);
}

namespace {
// The whole photo, what falls outside the frame dimmed and the frame drawn round in white: the
// parent sees what the puzzle will hold and what the arrows move.
Image FramedPreview(const Image& upright, float position) {
    Image preview = FittedTo(upright, 640);
    const PhotoFrame f = FrameOf(upright.width, upright.height, position);
    // One scale serves both directions, as the preview keeps the photo's shape: a photo 2000 wide
    // shown at 640 gives 0.32, so a frame starting at 250 starts at 80.
    const float scale = static_cast<float>(preview.width) / static_cast<float>(upright.width);
    const int x0 = static_cast<int>(f.x * scale), y0 = static_cast<int>(f.y * scale);
    // The far edges are rounded to the nearest pixel and then held inside the preview.
    const int x1 = std::min(preview.width, static_cast<int>((f.x + f.width) * scale + 0.5f));
    const int y1 = std::min(preview.height, static_cast<int>((f.y + f.height) * scale + 0.5f));
    constexpr int kLine = 4;
    for (int y = 0; y < preview.height; ++y)
        for (int x = 0; x < preview.width; ++x) {
            std::uint8_t* p = preview.at(x, y);
            const bool inside = x >= x0 && x < x1 && y >= y0 && y < y1;
            // The line is drawn on the inner side of the frame, so it stays visible where the
            // frame touches the edge of the photo.
            const bool line = inside && (x < x0 + kLine || x >= x1 - kLine || y < y0 + kLine || y >= y1 - kLine);
            // Pixels outside keep a third of their brightness, 210 becoming 70; the fourth channel
            // is left as it was.
            for (int c = 0; c < 3; ++c) p[c] = line ? 255 : inside ? p[c] : static_cast<std::uint8_t>(p[c] / 3);
        }
    return preview;
}
}  // namespace

void PhotoSettings::ShowDraft() {
    const Image& up = draft_.upright;
    if (!up.hasPixels()) return;
    auto preview = std::make_shared<const Image>(FramedPreview(up, position_));
    static int drafts = 0;
    // The running number gives each drawing of the preview a path of its own, even when the same
    // photo is drawn again with its frame moved.
    if (UIImage* img = previewImage.get()) img->sprite = SpriteOf(preview, "photos/draft " + std::to_string(++drafts));
}

void PhotoSettings::MoveFrame(int step) {
    // From the middle there are two steps each way: 0, 0.25, 0.5, 0.75 and 1. Further presses stay
    // at the end.
    position_ = std::clamp(position_ + 0.25f * static_cast<float>(step), 0.0f, 1.0f);
    ShowDraft();
}

void PhotoSettings::KeepDraft() {
    int id = 0;
    const PhotoProblem problem = KeepPhoto(draft_.upright, position_, id);
    // The draft is let go whether or not the photo was kept; after a refusal the parent has to
    // choose the file again.
    draft_ = {};
    CloseFromTop(preview.get());
    if (problem != PhotoProblem::None) Tell(problem);
    Object* p = panel.get();
    // With the photo panel closed there is nothing to refresh, as OpenPanel fills the grid each
    // time.
    if (p && p->activeInHierarchy()) FillGrid();
}

void PhotoSettings::DropDraft() {
    draft_ = {};
    CloseFromTop(preview.get());
}

void PhotoSettings::Add() {
    if (PickedFiles::ChoosePicture()) return;  // the file comes back through Update
    // The desktop has no picker of its own: a photo is dropped onto the window.
    if (Object* m = message.get()) {
        // The message panel serves for this hint as well, so both its picture and its text are
        // replaced here, just as Tell replaces them for a refusal.
        if (UIImage* img = messageImage.get()) img->sprite = Picture("Pictures/UI/camera-with-flash");
        SetLabels(messageText.get(), messageTextArapca.get(), "foto_birak");
        OpenOnTop(m);
    }
}

void PhotoSettings::Remove(int id) {
    RemovePhoto(id);
    FillGrid();
}

void PhotoSettings::Tell(PhotoProblem problem) {
    Object* m = message.get();
    if (!m) return;
    if (problem == PhotoProblem::None) {
        CloseFromTop(m);
        return;
    }
    const PhotoMessage what = MessageFor(problem);
    if (UIImage* img = messageImage.get()) img->sprite = Picture(what.picture);
    SetLabels(messageText.get(), messageTextArapca.get(), what.key);
    OpenOnTop(m);
}

// Adds the file without opening the gate or the preview, so the caller has to be past the gate.
// The photo is framed at its centre, and a refusal is both shown and returned.
PhotoProblem PhotoSettings::AddAsParent(const std::string& file, int& id) {
    const PhotoProblem problem = AddPhotoFile(file, id);
    if (problem != PhotoProblem::None) Tell(problem);
    else if (Object* p = panel.get(); p && p->activeInHierarchy()) FillGrid();
    return problem;
}

void PhotoSettings::FillGrid() {
    Object* old = grid.get();
    if (!old) return;
    Object* parent = old->parent();
    const Vec2 size{kThumbStep.x * kThumbColumns, kThumbStep.y * 5};
    // The whole box is replaced rather than its thumbnails one by one, so a removal also closes
    // the gap it leaves.
    Object* fresh = Box("fotograflar", parent, anchor::kCentre, {0, -80}, size);
    Destroy(old);
    grid = fresh;
    Ref<PhotoSettings> self = this;
    const auto& photos = PhotoStore::List();
    for (std::size_t i = 0; i < photos.size() && static_cast<int>(i) < kMaxPhotos; ++i) {
        const int id = photos[i].id;
        const int column = static_cast<int>(i) % kThumbColumns, row = static_cast<int>(i) / kThumbColumns;
        // Column 0 starts at -540 and row 0 at 320. The eighth photo, index 7, falls in column 1
        // of row 1, at (-324, 160).
        const Vec2 at{(column - (kThumbColumns - 1) * 0.5f) * kThumbStep.x, (2 - row) * kThumbStep.y};
        Object* thumb = Box("foto (" + std::to_string(id) + ")", fresh, anchor::kCentre, at, kThumb);
        auto* img = thumb->AddComponent<UIImage>();
        // Decoded at 256 rather than at the kept size, which is enough for a box of 200x150 and
        // keeps up to thirty thumbnails small in memory.
        img->sprite = SpriteOf(LoadPhoto(id, 256), "photos/" + std::to_string(id) + "/thumb");
        img->preserveAspect = true;
        // The key reaches 8 units past the thumbnail's corner, which fits in the gaps of 16 and 10
        // between thumbnails.
        PictureButton("sil (" + std::to_string(id) + ")", thumb, anchor::kTopRight, {-30, -30}, {76, 76}, "Pictures/UI/wastebasket")
            ->AddClick([self, id] { self->Remove(id); });
    }
}

}  // namespace yapboz
