#pragma once
// The reward for a finished puzzle, on the main camera beside MainCameraComponents: when the last
// piece snaps, the pieces give way to the whole figure, applause and praise sound, the figure
// calls, shows its name and grows once, its name is spoken, the star counter shows and balloons
// rise; afterwards the figure answers taps, a hand points at it, the end-of-puzzle buttons show
// and the stars are saved.
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/scene/Template.h"
#include "engine/ui/Text.h"
#include "game/common/YapbozAdiKaynagi.h"
#include "game/puzzle/MainCameraComponents.h"

namespace yapboz {

// The figure key of a puzzle that has no name by design (a family photo): no language names it,
// so its reward shows and speaks no name and praise alone is heard.
inline constexpr const char* kNamelessFigure = "fotograf";

class PuzzleComplete : public engine::Component, public YapbozAdiKaynagi {
public:
    engine::Ref<engine::AudioSource> alkis;
    std::vector<engine::Ref<engine::AudioSource>> tebrik;
    engine::Ref<engine::AudioSource> hayvan_sesi;
    engine::Ref<engine::AudioSource> hayvan_adi_seslendirme;
    std::vector<engine::Ref<engine::Object>> parcalar;
    bool bitti = false;
    int balonIndexer = 0;
    engine::Template yildiz_particle_bitti;
    engine::Ref<MainCameraComponents> cameraComponents;
    engine::Ref<engine::RichText> hayvan_adi_text;
    static inline std::string yapboz_adi;
    float hayvan_buyume_siniri = 0;
    float buyume_hizi = 1;
    std::vector<engine::Template> balonlar;
    std::vector<engine::Ref<engine::Object>> balon_olusma_transforms;
    std::vector<engine::Ref<engine::Object>> balon_olusma_transforms2;
    float balon_olusma_hizi = 0.3f;
    float balon_kalma_suresi = 0;
    std::string yapbozAdi;
    engine::Ref<engine::Object> ileri_button_canvas;
    engine::Ref<engine::Object> yildiz_canvas;
    engine::Ref<engine::Object> hayvan_butun;
    int random_tebrik_sesi = 0;
    bool ceviri_sesi_var = false;
    bool hayvan_tiklandi = false;

    // Spawn point numbers of the two lists, used as seven pairs by index.
    static constexpr int kBalonNoktalari1[7] = {1, 9, 3, 2, 5, 13, 11};
    static constexpr int kBalonNoktalari2[7] = {7, 6, 8, 12, 4, 10, 14};

    bool Bitti() const { return bitti; }
    // Every assignment of true starts a new run of CompleteActions.
    void Bitti(bool value);
    int BalonIndexer() const { return balonIndexer; }
    // Wraps to 0 past the last balloon template.
    void BalonIndexer(int value);

    void OnParcasayisiChanged(int ps);
    // The answer to a tap on the finished figure; OnMouseAdding runs it under itself.
    engine::Routine HayvanTikla();

    std::string YapbozAdi() const override { return yapbozAdi; }

    void Start() override;
    void OnDestroy() override;

    static void ResetStatics();

private:
    engine::Routine CompleteActions();
    engine::Routine BalonOlusturma();
    engine::Routine HayvanBuyumeAnim();
    // One frame of the growth or of the shrink back; false once that part is over.
    bool Buyut();
    bool Kucult(engine::Vec3 start_scale);
    double bigLenght() const;
    void BalonOlustur(const engine::Ref<engine::Object>& nokta, std::vector<engine::Ref<engine::Object>>& olusanlar);

    engine::EventHandle parcaSayisiAboneligi_ = 0;
};

}  // namespace yapboz
