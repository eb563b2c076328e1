#include "app/Game.h"
#include "engine/platform/Screen.h"

namespace yapboz {

// Where things are on the screen, for a driver outside the game (the browser test touches them).
void AddScreenCommands(ScriptRunner& runner) {
    // print screen NAME: the object's point in screen pixels (origin bottom left) and the screen size.
    runner.AddCommand("print screen", ArgCount(1, 1), [&runner](const ScriptRunner::Args& a) {
        const engine::Vec2 p = runner.ScreenPositionOf(runner.ActiveObject(a[0]));
        runner.out() << "screen " << a[0] << ": " << static_cast<int>(p.x) << " " << static_cast<int>(p.y) << " of "
                     << engine::Screen::width() << " " << engine::Screen::height() << "\n";
    });
}

}  // namespace yapboz
