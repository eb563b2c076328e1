#include "game/scenes/RunLongObjects.h"

#include "game/device/DeviceObjects.h"
#include "game/language/LanguageObjects.h"
#include "game/navigation/NavigationObjects.h"
#include "game/pages/LoadingScreen.h"
#include "game/scenes/AdObjects.h"
#include "game/scenes/NotificationObjects.h"
#include "game/scenes/RewardObjects.h"

namespace yapboz {

// One line per component; the language manager comes first, as the others read its language.
void CreateRunLongObjects() {
    CreateLanguageObjects();      // language manager with the voices, font setter
    CreateRunLongRewardObjects(); // star counter
    CreateBackKey();
    CreateLoadingScreen();
    CreateButtonClick();
    CreateRunLongAdObjects();           // advertising: starts the service, loads the first interstitial
    CreateRunLongNotificationObjects(); // reminders, in the language chosen above
    CreateDeviceObjects();              // frame rate, memory
}

}  // namespace yapboz
