/*
 * Gathers the registration functions of the separate command groups behind AddGameCommands, which
 * Game calls while setting itself up, before any script is parsed.
 */
#include "app/Game.h"

namespace yapboz {

// Declared here instead of in a header, so each signature must match its definition exactly or
// linking fails. A new group needs both a declaration and a call below.
void AddAdCommands(ScriptRunner& runner);
void AddLanguageCommands(ScriptRunner& runner);
void AddLockCommands(ScriptRunner& runner);
void AddNotificationCommands(ScriptRunner& runner);
void AddPuzzleCommands(ScriptRunner& runner);
void AddRewardCommands(ScriptRunner& runner);
void AddHintCommands(ScriptRunner& runner);
void AddNavigationCommands(ScriptRunner& runner);
void AddDeviceCommands(ScriptRunner& runner);
// Takes the Game as well as the runner, unlike the other groups.
void AddPerfCommands(Game& game, ScriptRunner& runner);
void AddScreenCommands(ScriptRunner& runner);
void AddPhotoCommands(ScriptRunner& runner);

// The game's own automation commands join here as the subsystems arrive.
void AddGameCommands(Game& game, ScriptRunner& runner) {
    AddAdCommands(runner);
    AddLanguageCommands(runner);
    AddLockCommands(runner);
    AddNotificationCommands(runner);
    AddPuzzleCommands(runner);
    AddRewardCommands(runner);
    AddHintCommands(runner);
    AddNavigationCommands(runner);
    AddDeviceCommands(runner);
    AddPerfCommands(game, runner);
    AddScreenCommands(runner);
    AddPhotoCommands(runner);
}

}  // namespace yapboz
