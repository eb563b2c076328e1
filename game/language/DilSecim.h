#pragma once
// The language control of the settings panel: one flag between two arrows. The flag shows the
// current language; an arrow steps to the next or previous flag (wrapping round) and makes its
// language current, stored and announced, so every label follows at once.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/UIImage.h"
#include "game/common/Language.h"

namespace yapboz {

class Diller;

class DilSecim : public engine::Component {
public:
    struct BayrakDict {
        std::string ulke;
        std::shared_ptr<engine::Sprite> resim;
        Language language = Language::Turkish;
    };

    std::vector<BayrakDict> bayraklar;
    engine::Ref<engine::UIImage> bayrak_image;
    int secili_dil_index = 0;
    engine::Ref<Diller> diller;

    // The country name that identifies a language's flag ("türkiye", "çin", ...).
    static std::string UlkeOf(Language language);

    void DilDegistirIleri();
    void DilDegistirGeri();

    void Start() override;

private:
    void SeciliDilBayragi();
    int GosterilenBayrak() const;
    void BayragiSec(int index);
};

}  // namespace yapboz
