/*
 * Lays the settings card out in rows measured from its centre and returns the finished panel
 * hidden. The rows store their empty label pairs in the UIObjects they are given, so the captions
 * can be filled in from outside. Presses go to the language control, the page's toggles or the
 * photo settings. The sound and graphics builders get two objects each: a place inside the card
 * for what is seen, and one outside the panel for what has to run while it is hidden.
 */
#include "game/pages/SettingsPanel.h"

#include "engine/core/Ref.h"
#include "game/common/Language.h"
#include "game/device/DeviceObjects.h"
#include "game/language/Diller.h"
#include "game/language/DilSecim.h"
#include "game/pages/PageKit.h"
#include "game/photos/PhotoPanels.h"

namespace yapboz {
using namespace engine;
using namespace pages;

namespace {
constexpr float kRowWidth = 1160;
constexpr float kLabelX = -360;  // labels sit on the left of each row
constexpr Vec2 kLabelSize{400, 150};
constexpr Vec2 kLanguageArrow{150, 150};

Object* Row(const std::string& name, Object* card, float y, float height) {
    // Heights count upward from the card's centre: the language row at 200 with a height of 230
    // reaches from 85 to 315.
    return Box(name, card, anchor::kCentre, {0, y}, {kRowWidth, height});
}

// The ten flags in the order the arrows step through them.
void AddFlags(DilSecim* control) {
    for (int i = 0; i < kLanguageCount; ++i) {
        const auto language = static_cast<Language>(i);
        // A flag whose picture cannot be read still gets its entry, with a null sprite, so
        // position i in the list stays language i.
        control->bayraklar.push_back({DilSecim::UlkeOf(language), Picture("Pictures/Flags/" + LanguageCode(language)), language});
    }
}

void LanguageRow(Object* card, UIObjects* labels) {
    Object* row = Row("dil_satiri", card, 200, 230);
    LabelPair label = Labels("ayar_dil_label", row, anchor::kCentre, {kLabelX, 0}, kLabelSize, 72);
    labels->ayar_dil_label = label.plain;
    labels->ayar_dil_label_arapca = label.arapca;

    auto* control = row->AddComponent<DilSecim>();
    AddFlags(control);
    // The flag reaches from 20 to 300 across the row, and the arrows, 150 wide at -55 and 375,
    // meet its edges exactly. A change to the flag's width or place has to move them too.
    Object* flag = Box("bayrak", row, anchor::kCentre, {160, 0}, {280, 210});
    control->bayrak_image = ShowPicture(flag, "Pictures/Flags/tr");
    Ref<DilSecim> c = control;
    PictureButton("DilDegistirGeri", row, anchor::kCentre, {-55, 0}, kLanguageArrow, "Pictures/UI/left-arrow")
        ->AddClick([c] { c->DilDegistirGeri(); });
    PictureButton("DilDegistirIleri", row, anchor::kCentre, {375, 0}, kLanguageArrow, "Pictures/UI/right-arrow")
        ->AddClick([c] { c->DilDegistirIleri(); });
}

void SoundRow(Object* card, UIObjects* labels, Object* holder) {
    Object* row = Row("ses_satiri", card, 10, 170);
    LabelPair label = Labels("ayar_ses_label", row, anchor::kCentre, {kLabelX, 0}, kLabelSize, 72);
    labels->ayar_ses_label = label.plain;
    labels->ayar_ses_label_arapca = label.arapca;
    // From -130 to 450, the same stretch that the arrows and flag take in the language row, so the
    // two rows line up.
    BuildSoundSwitch(Box("ses_yeri", row, anchor::kCentre, {160, 0}, {580, 160}), holder);
}

void GraphicsRow(Object* card, Object* restorer) {
    Object* row = Row("grafik_satiri", card, -170, 140);
    BuildQualityButtons(Box("grafik_yeri", row, anchor::kCentre, {0, 0}, {kRowWidth, 140}), restorer);
}

// The family's photos, behind the parent gate: the lock on the button says so.
void PhotosButton(Object* card) {
    // Anchored to the card's bottom right corner; the offset to the button's centre leaves 50
    // units at the right edge and 40 below.
    Button* b = PictureButton("fotograflar_button", card, Vec2{1, 0}, {-150, 115}, {200, 150}, "Pictures/UI/framed-picture");
    ShowPicture(Box("kilit", &b->gameObject(), anchor::kTopRight, {-12, -14}, {64, 64}), "Pictures/UI/locked");
    b->AddClick([] {
        // Looked up at the moment of the press, so this panel need not be built after the photo
        // panels; without an instance the press does nothing.
        if (PhotoSettings* s = PhotoSettings::instance.get()) s->OpenPanel();
    });
}

void CreditsButton(Object* card, AnaSayfaButtons* toggles, UIObjects* labels) {
    Button* b = PictureButton("jenerik_button", card, anchor::kBottom, {0, 115}, {560, 150}, "Pictures/UI/clapping-hands");
    Object* resim = b->gameObject().FindDescendant("resim");
    // Moves the icon from the middle of the button to its left end: anchored along the left edge,
    // 110 wide and 30 less than the button's height. It ends 135 from the left, and the caption,
    // 400 wide and 60 right of the centre, begins at 140.
    resim->GetComponent<RectTransform>()->Set({0, 0}, {0, 1}, anchor::kCentre, {80, 0}, {110, -30});
    LabelPair text = Labels("jenerik_btn_text", &b->gameObject(), anchor::kCentre, {60, 0}, {400, 130}, 60);
    labels->jenerik_btn_text = text.plain;
    labels->jenerik_btn_text_arapca = text.arapca;
    Ref<AnaSayfaButtons> t = toggles;
    b->AddClick([t] { t->JenerikAK(); });
}
}  // namespace

Object* BuildSettingsPanel(Object* parent, AnaSayfaButtons* toggles, UIObjects* labels) {
    Object* panel = ModalPanel("ayarlar", parent, kSettingsCard);
    Object* card = CardOf(panel);
    ShowPicture(Box("ayarlar_resmi", card, anchor::kTop, {0, -100}, {130, 130}), "Pictures/UI/gear");
    Ref<AnaSayfaButtons> t = toggles;
    CornerButton("ayarlar_kapat", card, anchor::kTopRight, "Pictures/UI/cross-mark")->AddClick([t] { t->AyarPanelAK(); });
    LanguageRow(card, labels);
    // The switch's and the stored level's components sit outside the hidden panel, on objects that
    // start with the scene, so a parent's choice holds from the first frame of the next run.
    Object* camera = Object::FindWithTag("MainCamera");
    SoundRow(card, labels, parent);
    // A scene without a tagged camera uses the parent, which also lies outside the hidden panel.
    GraphicsRow(card, camera ? camera : parent);
    CreditsButton(card, toggles, labels);
    PhotosButton(card);
    panel->SetActive(false);
    return panel;
}

}  // namespace yapboz
