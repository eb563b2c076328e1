#include "game/device/SesAcKapa.h"

#include "engine/io/Prefs.h"
#include "engine/platform/Screen.h"
#include "game/common/SingleInstance.h"

namespace yapboz {
using namespace engine;

void SesAcKapa::Start() {
    if (delete_ses_prefs) Prefs::DeleteKey(kKey);
    sesDurumu = static_cast<SesDurumu>(Prefs::GetInt(kKey, 0));
    SesDurumKontrol();
}

// Anything but "off" counts as on, and a stored value of another kind is rewritten as on.
void SesAcKapa::SesDurumKontrol() {
    if (sesDurumu == SesDurumu::kapali) {
        AudioListener::volume(0);
        Show(ses_kapali);
        Prefs::SetInt(kKey, 1);
    } else {
        AudioListener::volume(1);
        Show(ses_acik);
        sesDurumu = SesDurumu::acik;
        Prefs::SetInt(kKey, 0);
    }
}

void SesAcKapa::SesDurumDegistir() {
    if (sesDurumu != SesDurumu::acik) {
        AudioListener::volume(1);
        Show(ses_acik);
        sesDurumu = SesDurumu::acik;
        Prefs::SetInt(kKey, 0);
    } else {
        AudioListener::volume(0);
        Show(ses_kapali);
        sesDurumu = SesDurumu::kapali;
        Prefs::SetInt(kKey, 1);
    }
}

void SesAcKapa::Show(const std::shared_ptr<Sprite>& icon) {
    if (UIImage* image = ses_image.get()) image->sprite = icon;
}

void BackgroundMusic::Awake() { KeepSingleInstance(instance, this); }

void BackgroundMusic::Start() {
    // Music and a reward a child only watches must not be cut short by a dark screen.
    Screen::sleepTimeout(Screen::kNeverSleep);
    AudioSource* music = backgorund_music.get();
    if (!music) return;
    music->playOnAwake = true;
    music->loop = true;
    music->Play();
}

}  // namespace yapboz
