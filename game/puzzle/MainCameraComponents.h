#pragma once
// The controller of one puzzle scene, on its main camera: tuning values, the next scene, and the
// count of pieces not yet placed, published through ParcaSayisiEvent. Its statics carry the
// process-wide facts the other rooms share about the current puzzle scene.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Template.h"
#include "engine/ui/Text.h"

namespace yapboz {

// Kind of the balloons of a puzzle; only hayvan changes what a pop sounds like.
enum class BalonTipi { hayvan = 0, meslek = 1, masal = 2, harf = 3 };

class MainCameraComponents : public engine::Component {
public:
    using ParcaSayisiHandler = std::function<void(int ps)>;

    BalonTipi balonTipi = BalonTipi::hayvan;
    float yapisma_distance = 0.75f;
    float dagitma_hizi = 10.0f;
    engine::Template yildiz_particle;
    int _parcaSayisi = 0;
    engine::Event<int> ParcaSayisiEvent;
    std::string sonraki_sahne;

    // Every assignment notifies, equal values and negative counts included.
    int ParcaSayisi() const { return _parcaSayisi; }
    void ParcaSayisi(int value);

    static inline std::vector<std::string> anasayfalar = {"anasayfa", "hayvanlaranasayfa", "meslekleranasayfa",
                                                          "meyvelervesebzeler"};
    // Whether a scene is the home page or a category page rather than a puzzle.
    static bool IsPageScene(const std::string& scene);
    static bool IsPageScene();  // the active scene
    static inline bool developer = false;
    static inline engine::Vec3 yildizTargetPos{};
    static inline engine::Ref<engine::RichText> yildizCountText;

    static const std::string& SonrakiSahne() { return sonrakiSahne_; }
    static void SonrakiSahne(std::string value) { sonrakiSahne_ = std::move(value); }

    // Back to the values a fresh run starts with.
    static void ResetStatics();

    void Awake() override;
    void Start() override;

private:
    static inline std::string sonrakiSahne_;
};

// The controller on the main camera of the current scene, or null.
MainCameraComponents* MainCameraController();

}  // namespace yapboz
