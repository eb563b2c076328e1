/*
 * Toggles the unlock panel and its notice, and carries out the purchase. The name and price are
 * statics that must be set before the panel opens, since the texts, the picture lookup and the
 * purchase all read them. After each toggle, back navigation is told the object now showing, or
 * null once it is closed.
 */
#include "game/stars/KilitKanvas.h"

#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "game/navigation/GeriButton.h"
#include "game/stars/KilitAcma.h"
#include "game/stars/KilitliButonlar.h"
#include "game/stars/PlayerStats.h"

namespace yapboz {
using namespace engine;

void KilitKanvas::OpenKilitAcmaPanelAK() {
    Object* panel = Kilit_acma_canvas.get();
    if (!panel) return;
    if (panel->activeInHierarchy()) {
        panel->SetActive(false);
    } else {
        panel->SetActive(true);
        if (auto* canvas = panel->GetComponent<Canvas>()) canvas->worldCamera = Camera::main();
        if (Text* t = fiyatText.get()) t->text(std::to_string(KilitAcmaFiyat));
        if (UIImage* image = resim.get()) {
            image->sprite = resimBul ? resimBul(KilitliButonName) : nullptr;
            image->enabled(image->sprite != nullptr);
        }
    }
    GeriButton::En_ustteki_obje(panel->activeInHierarchy() ? panel : nullptr);
}

void KilitKanvas::YeteriKadarYokAK() {
    Object* notice = yeteriKadarYok_object.get();
    if (!notice) return;
    notice->SetActive(!notice->activeInHierarchy());
    GeriButton::En_ustteki_obje(notice->activeInHierarchy() ? notice : nullptr);
}

void KilitKanvas::OpenLock() {
    // A count equal to the price is enough: 20 stars against a price of 20 buy the puzzle and
    // leave 0.
    if (PlayerStats::YildizCount() < KilitAcmaFiyat) {
        YeteriKadarYokAK();
        return;
    }
    // Runs after the lock is stored and before the count drops, so the refresh already reads the
    // puzzle as unlocked.
    KilidiAc(KilitliButonName, KilitAcmaFiyat, [this] {
        if (KilitliButonlar* kb = kilitliButonlar.get()) kb->SetButtonStatus();
    });
    OpenKilitAcmaPanelAK();
}

void KilitKanvas::ResetStatics() {
    KilitliButonName.clear();
    KilitAcmaFiyat = 0;
}

}  // namespace yapboz
