/*
 * Takes a tap on the next-puzzle button to the next scene or to the lock panel. Next keeps the
 * catalogue price in fiyat, and OpenLock later weighs the star count against that kept value, so
 * Next has to come first. Both routes end in Ac, which starts the load and raises the advertising
 * counter.
 */
#include "game/stars/NextSceneOpen.h"

#include <string>

#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "game/ads/Reklamlar.h"
#include "game/puzzle/MainCameraComponents.h"
#include "game/stars/KilitAcma.h"
#include "game/stars/KilitliButonlar.h"
#include "game/stars/PlayerStats.h"

namespace yapboz {
using namespace engine;

namespace {

void Toggle(Object* o) {
    if (o) o->SetActive(!o->activeInHierarchy());
}

}  // namespace

void NextSceneOpen::Start() {
    Object* hayvan = Object::Find("Hayvan_Butun");
    hayvanCollider = hayvan ? hayvan->GetComponent<BoxCollider2D>() : nullptr;
    if (auto* button = GetComponent<Button>()) button->AddClick([this] { Next(); });
}

void NextSceneOpen::Ac() {
    SceneManager::LoadSceneAsync(MainCameraComponents::SonrakiSahne());
    Reklamlar::Sayac(Reklamlar::Sayac() + 1);
}

void NextSceneOpen::Next() {
    const std::string& sonraki = MainCameraComponents::SonrakiSahne();
    if (!SceneManager::CanBeLoaded(sonraki)) return;
    const std::string kilit = KilitliButonlar::KilitAdi(sonraki);
    if (KilitliButonlar::IsOpen(kilit)) {
        Ac();
        return;
    }
    fiyat = KilitliButonlar::GetButtonFiyat(kilit);
    if (Text* t = fiyat_text.get()) t->text(std::to_string(fiyat));
    if (UIImage* image = resim.get()) {
        image->sprite = resimBul ? resimBul(kilit) : nullptr;
        // Without a picture for this lock name the image is switched off, and a later tap that
        // finds one switches it on again.
        image->enabled(image->sprite != nullptr);
    }
    KilitKavasAK();
}

void NextSceneOpen::KilitKavasAK() {
    Object* panel = Kanvas_Ileri_Kilit.get();
    if (!panel) return;
    Toggle(panel);
    // Read after the toggle, so the figure's collider is off while the panel shows and on once it
    // closes.
    if (BoxCollider2D* box = hayvanCollider.get()) box->enabled(!panel->activeInHierarchy());
}

void NextSceneOpen::OpenLock() {
    // A count equal to the price is enough: 30 stars open a puzzle of 30.
    if (PlayerStats::YildizCount() < fiyat) {
        YeteriKadarYokAK();
        return;
    }
    KilidiAc(KilitliButonlar::KilitAdi(MainCameraComponents::SonrakiSahne()), fiyat);
    KilitKavasAK();
    Ac();
}

void NextSceneOpen::YeteriKadarYokAK() { Toggle(Yeteri_kadar_yok.get()); }

}  // namespace yapboz
