#pragma once
// The next-puzzle button of the end-of-puzzle canvas: opens the next puzzle of the category, or,
// when that one is still locked, its lock panel, where the child may spend stars on it. Every
// opening counts for the advertising.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"

namespace yapboz {

class NextSceneOpen : public engine::Component {
public:
    engine::Ref<engine::Object> Kanvas_Ileri_Kilit;
    engine::Ref<engine::Object> Yeteri_kadar_yok;
    engine::Ref<engine::Text> fiyat_text;
    // The next figure on the lock panel: `resimBul` gives the picture of a lock name.
    engine::Ref<engine::UIImage> resim;
    std::function<std::shared_ptr<engine::Sprite>(const std::string& kilitAdi)> resimBul;

    // The price of the locked next puzzle, as read at the last tap on it.
    int Fiyat() const { return fiyat; }

    void Next();
    void KilitKavasAK();
    void OpenLock();
    void YeteriKadarYokAK();

    void Start() override;

private:
    void Ac();
    int fiyat = 0;
    engine::Ref<engine::BoxCollider2D> hayvanCollider;
};

}  // namespace yapboz
