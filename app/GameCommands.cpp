#include "app/Game.h"

namespace yapboz {

// The game's own automation commands join here as the subsystems arrive.
void AddGameCommands(Game& /*game*/, ScriptRunner& /*runner*/) {}

}  // namespace yapboz
