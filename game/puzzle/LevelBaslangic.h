#pragma once
// Opens a puzzle: shows the picture whole for a moment, then sends every piece flying out to the
// position it was authored at, and makes the pieces draggable and snappable together once all
// have arrived.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace yapboz {

class LevelBaslangic : public engine::Component {
public:
    float baslangic_bekleme_suresi = 2.0f;
    std::vector<engine::Ref<engine::Object>> parca_backs;  // parca_backs[i] is the place of parcalar[i]
    std::vector<engine::Ref<engine::Object>> parcalar;
    std::vector<engine::Vec2> parcalarDagitikPos;
    bool dagitma = false;
    float dagitma_hizi = 0.0f;

    // How often the sequence looks whether every piece has arrived.
    static constexpr double kArrivalCheckSeconds = 0.1;

    void Start() override;
    void Update() override;
    // One movement step of the flight; true while some piece has not arrived.
    bool LerpParca();

private:
    engine::Routine Dagitma();
};

}  // namespace yapboz
