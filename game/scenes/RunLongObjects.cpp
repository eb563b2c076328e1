#include "game/scenes/RunLongObjects.h"

#include "game/language/LanguageObjects.h"
#include "game/navigation/NavigationObjects.h"
#include "game/pages/LoadingScreen.h"
#include "game/scenes/RewardObjects.h"

namespace yapboz {

// One line per component; the language manager comes first, as the others read its language.
void CreateRunLongObjects() {
    CreateLanguageObjects();      // language manager with the voices, font setter
    CreateRunLongRewardObjects(); // star counter
    CreateBackKey();
    CreateLoadingScreen();
    CreateButtonClick();
}

}  // namespace yapboz
