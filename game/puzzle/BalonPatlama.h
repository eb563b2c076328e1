#pragma once
// What a popped balloon leaves behind: its pop sound and, in animal puzzles, an extra sound on
// the first pop of the run and every third one after it; the object goes when its sounds end.
#include <memory>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/puzzle/MainCameraComponents.h"

namespace yapboz {

class BalonPatlama : public engine::Component {
public:
    // Pops since the program started, across puzzles.
    static inline int sayacSesCikma = 0;
    BalonTipi balonTipi = BalonTipi::hayvan;
    engine::Ref<engine::AudioSource> aus;
    std::vector<std::shared_ptr<engine::AudioClip>> clips;

    void Start() override;

private:
    engine::Routine PatlamaActions();
};

}  // namespace yapboz
