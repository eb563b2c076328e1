/*
 * Builds the objects and controls that look after the device: music, housekeeping, the save
 * failure notice, the sound switch and the picture quality buttons. Each function creates its
 * objects, adds components and then wires them together through their public fields. Click
 * handlers hold a Ref to their component and test it before the call. Templates are registered
 * separately from the objects that load them, and one reset function clears the state kept between
 * runs.
 */
#include "game/device/DeviceObjects.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/io/Resources.h"
#include "engine/platform/Cursor.h"
#include "engine/platform/Memory.h"
#include "engine/platform/QualitySettings.h"
#include "engine/scene/Template.h"
#include "game/device/DeveloperAids.h"
#include "game/device/EkranOranlama.h"
#include "game/device/GraphicsOptions.h"
#include "game/device/Housekeeping.h"
#include "game/device/SaveFailureNotice.h"
#include "game/device/SesAcKapa.h"
#include "game/navigation/ButonSesi.h"
#include "game/pages/PageKit.h"

namespace yapboz {
using namespace engine;
using namespace pages;

namespace {
constexpr const char* kUpdateManagerTemplate = "Prefabs/updateManager";
constexpr Vec2 kQualityButton{250, 140};
constexpr float kQualityGap = 40;
constexpr float kPicture = 56;
constexpr float kTick = 66;
constexpr int kOverTheLoadingScreen = 1100;
constexpr Vec2 kNoticeCard{1200, 240};
constexpr float kNoticePicture = 160;

// The full-disk notice along the top: the star under a cross, then its word; a tap puts it away.
void CreateSaveFailureNotice() {
    Object* canvas = MakeCanvas("SaveFailureNotice", kOverTheLoadingScreen);
    // The offset is half the card's height plus a gap of 30: -240 / 2 - 30 = -150.
    Object* card = Box("kayit_uyarisi", canvas, anchor::kTop, {0, -kNoticeCard.y / 2 - 30}, kNoticeCard);
    Paint(card, kPanel);
    auto* button = card->AddComponent<Button>();
    Object* star = Box("kayit_uyarisi_yildiz", card, anchor::kLeft, {kNoticePicture / 2 + 30, 0}, {kNoticePicture, kNoticePicture});
    ShowPicture(star, "Pictures/UI/star");
    ShowPicture(Box("kayit_uyarisi_carpi", star, anchor::kCentre, {0, 0}, {kNoticePicture * 0.8f, kNoticePicture * 0.8f}),
                "Pictures/UI/cross-mark");
    // Leaves 1200 - 160 - 100 = 940 for the word. The 100 covers the margin of 30 at either end
    // and a gap of 40 between star and word.
    const float wordWidth = kNoticeCard.x - kNoticePicture - 100;
    LabelPair word = Labels("kayit_uyarisi_text", card, anchor::kRight, {-wordWidth / 2 - 30, 0}, {wordWidth, kNoticeCard.y - 30}, 50);
    card->SetActive(false);
    // Sits on the canvas and not on the card, so hiding the card leaves the object that carries
    // this component active.
    auto* notice = canvas->AddComponent<SaveFailureNotice>();
    notice->notice = card;
    notice->word = word.plain;
    notice->wordArapca = word.arapca;
    Ref<SaveFailureNotice> n = notice;
    button->AddClick([n] {
        if (n) n->Hide();
    });
}
}  // namespace

void CreateBackgroundMusic() {
    Object* music = Object::Create("BackgroundMusic");
    auto* player = music->AddComponent<AudioSource>();
    player->clip = Resources::LoadAudioClip(kMusicClip);
    player->volume = kMusicVolume;
    music->AddComponent<BackgroundMusic>()->backgorund_music = player;
}

void CreateDeviceObjects() {
    Object* ram = Object::Create("RamManagement");
    auto* housekeeper = ram->AddComponent<RamManagement>();
    housekeeper->cursorTexture = Picture("Pictures/UI/backhand-index-pointing-up");

    Object* keeper = Object::Create("DontDestroyObject");
    keeper->AddComponent<DontDestroyObject>();
    keeper->AddComponent<FrameRateManager>();
    keeper->AddComponent<DeletePrefabs>();  // the developer's wipe, off in the game
    // RegisterDeviceTemplates registers this template name, so it has to run before this function.
    keeper->AddComponent<UpdateControl>()->updateManager = LoadTemplate(kUpdateManagerTemplate);
    CreateSaveFailureNotice();
}

void BuildSoundSwitch(Object* place, Object* holder) {
    Button* button = PictureButton("SesAcKapa", place, anchor::kCentre, {0, 0}, {220, 160}, "Pictures/UI/speaker-high-volume");
    auto* sw = holder->AddComponent<SesAcKapa>();
    sw->ses_acik = Picture("Pictures/UI/speaker-high-volume");
    sw->ses_kapali = Picture("Pictures/UI/muted-speaker");
    // Relies on the button having a descendant named "resim" with a UIImage on it; renaming that
    // object breaks this lookup.
    sw->ses_image = button->gameObject().FindDescendant("resim")->GetComponent<UIImage>();
    Ref<SesAcKapa> s = sw;
    button->AddClick([s] {
        if (s) s->SesDurumDegistir();
    });
}

// Makes one button per quality level under place, and puts one further GraphicsOptions on restorer
// that shares the same ticks but has no button.
void BuildQualityButtons(Object* place, Object* restorer) {
    std::vector<Ref<Object>> ticks;
    std::vector<GraphicsOptions*> options;
    const float step = kQualityButton.x + kQualityGap;
    for (int level = 0; level < QualitySettings::kLevels; ++level) {
        // The 1.5 centres a row of four. With a step of 250 + 40 = 290 the buttons stand at -435,
        // -145, 145 and 435; another number of levels needs another offset.
        const float x = (static_cast<float>(level) - 1.5f) * step;
        Object* b = Box(kQualityButtonNames[level], place, anchor::kCentre, {x, 0}, kQualityButton);
        Paint(b, kCard);
        auto* button = b->AddComponent<Button>();
        b->AddComponent<TiklamaSesi>();
        // One framed picture more for every level: the more pictures, the finer they are. Not the
        // reward's star, which a child would take for stars to collect.
        const float first = -(static_cast<float>(level) * kPicture) / 2;
        // Level n gets n + 1 pictures centred on the button. For level 2, first is -(2 * 56) / 2 =
        // -56, which puts them at -56, 0 and 56.
        for (int i = 0; i <= level; ++i)
            ShowPicture(Box("resim", b, anchor::kCentre, {first + static_cast<float>(i) * kPicture, 0}, {kPicture, kPicture}),
                        "Pictures/UI/framed-picture");
        // A badge on the chosen button's corner, clear of its pictures.
        Object* tik = Box(std::string(kQualityButtonNames[level]) + "_tik", b, anchor::kTopRight, {-12, -12}, {kTick, kTick});
        ShowPicture(tik, "Pictures/UI/check-mark-button");
        tik->SetActive(false);
        // Added in level order, so a tick's index is its level.
        ticks.push_back(tik);

        auto* o = b->AddComponent<GraphicsOptions>();
        // The loop index is cast straight to the enum, so the values of Graphics must follow the
        // same order as kQualityButtonNames.
        o->graphic = static_cast<GraphicsOptions::Graphics>(level);
        options.push_back(o);
        Ref<GraphicsOptions> ref = o;
        button->AddClick([ref] {
            if (ref) ref->Graphic();
        });
    }
    // Waits until the loop is over, because only then does the list hold the ticks of all levels,
    // and each button's component gets the full list.
    for (GraphicsOptions* o : options) o->tikler = ticks;
    auto* restore = restorer->AddComponent<GraphicsOptions>();
    restore->tikler = ticks;
    // Marks this component apart from those on the buttons, which leave the flag at its default.
    restore->main_camera_comp = true;
}

void FitToScreen(Object* camera) { camera->AddComponent<EkranOranlama>(); }

void RegisterDeviceTemplates(Engine& engine) {
    engine.RegisterTemplate(DeveloperComponents::kTemplate, MakeDeveloperComponents);
    // What the store's update check would show; nothing on the desktop.
    engine.RegisterTemplate(kUpdateManagerTemplate, [] { return Object::Create("updateManager"); });
}

// This state belongs to classes and not to scene objects, so destroying the objects would not
// clear it. A class here that gains such state needs its reset added to this list.
void ResetDeviceState() {
    BackgroundMusic::ResetForNewRun();
    RamManagement::ResetForNewRun();
    SaveFailureNotice::ResetForNewRun();
    DontDestroyObject::ResetForNewRun();
    QualitySettings::Reset();
    Cursor::Reset();
    Memory::ResetCounts();
}

}  // namespace yapboz
