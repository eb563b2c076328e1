#pragma once
// The unlock panel of a category page: shows the price of the puzzle whose lock was tapped, spends
// the stars and unlocks it, or shows the notice that the stars are not enough. The panel and the
// notice register with back navigation so that the back key closes them.
#include <memory>
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"

namespace yapboz {

class KilitliButonlar;

class KilitKanvas : public engine::Component {
public:
    // The puzzle of the last lock tapped.
    static inline std::string KilitliButonName;
    static inline int KilitAcmaFiyat = 0;

    engine::Ref<engine::Object> Kilit_acma_canvas;
    engine::Ref<KilitliButonlar> kilitliButonlar;
    engine::Ref<engine::Object> yeteriKadarYok_object;
    engine::Ref<engine::Text> fiyatText;
    // The figure on the panel, so the child sees which puzzle the stars buy: `resimBul` gives the
    // picture of a lock name, shown in `resim` when the panel opens.
    engine::Ref<engine::UIImage> resim;
    std::function<std::shared_ptr<engine::Sprite>(const std::string& kilitAdi)> resimBul;

    void OpenKilitAcmaPanelAK();
    void OpenLock();
    void YeteriKadarYokAK();

    static void ResetStatics();
};

}  // namespace yapboz
