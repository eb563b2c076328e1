#pragma once
// The sound switch: all sound of the game on or off through the master volume, with the matching
// icon, remembered under "ses_durumu" (0 on, 1 off). And the music that plays for the whole run.
#include <memory>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/UIImage.h"

namespace yapboz {

class SesAcKapa : public engine::Component {
public:
    enum class SesDurumu { acik = 0, kapali = 1 };
    static inline const char* kKey = "ses_durumu";

    std::shared_ptr<engine::Sprite> ses_acik;
    std::shared_ptr<engine::Sprite> ses_kapali;
    engine::Ref<engine::UIImage> ses_image;
    bool delete_ses_prefs = false;
    SesDurumu sesDurumu = SesDurumu::acik;

    // Bound to the switch's button.
    void SesDurumDegistir();

    void Start() override;

private:
    void SesDurumKontrol();
    void Show(const std::shared_ptr<engine::Sprite>& icon);
};

class BackgroundMusic : public engine::Component {
public:
    engine::Ref<engine::AudioSource> backgorund_music;
    static inline engine::Ref<BackgroundMusic> instance;

    void Awake() override;
    void Start() override;

    static void ResetForNewRun() { instance.reset(); }
};

}  // namespace yapboz
