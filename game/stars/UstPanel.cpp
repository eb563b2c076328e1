#include "game/stars/UstPanel.h"

namespace yapboz {

// Back navigation arrives with the navigation pages.
void UstPanel(engine::Object*) {}

}  // namespace yapboz
