#include "game/scenes/RewardObjects.h"

#include "game/puzzle/BalonPatlama.h"
#include "game/puzzle/ElCikmasi.h"
#include "game/puzzle/PuzzleComplete.h"
#include "game/stars/PlayerStats.h"
#include "game/stars/YildizCanvas.h"

namespace yapboz {
using namespace engine;

std::string BalonTemplatePath(const std::string& colour) { return "Prefabs/Balon_" + colour; }

void RegisterRewardTemplates(Engine& /*engine*/) {}

void CreateRunLongRewardObjects() { Object::Create("PlayerStats")->AddComponent<PlayerStats>(); }

void ResetRewardState() {
    PlayerStats::ResetForNewRun();
    YildizCanvas::ResetForNewRun();
    BalonPatlama::sayacSesCikma = 0;
    PuzzleComplete::ResetStatics();
    ElCikmasi::ResetStatics();
}

}  // namespace yapboz
