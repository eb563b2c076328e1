// Automation for the idle hint: which piece, if any, is hinting now.
#include <string>

#include "app/ScriptRunner.h"
#include "engine/render/Camera.h"
#include "game/puzzle/IpucuKod.h"

namespace yapboz {
using namespace engine;

namespace {

// The hinting piece's name, or "none" (also outside a puzzle).
std::string Hinting() {
    Camera* cam = Camera::main();
    auto* hint = cam ? cam->GetComponent<IpucuKod>() : nullptr;
    Object* piece = hint ? hint->IpucuParca() : nullptr;
    return piece ? piece->name() : "none";
}

}  // namespace

void AddHintCommands(ScriptRunner& runner) {
    runner.AddCommand("print hint", ArgCount(0, 0), [&runner](const ScriptRunner::Args&) {
        runner.out() << "hint: " << Hinting() << "\n";
    });
    // expect hint NAME|none
    runner.AddCommand("expect hint", ArgCount(1, 1), [&runner](const ScriptRunner::Args& a) {
        runner.Expect(Hinting() == a[0]);
    });
}

}  // namespace yapboz
