// Automation commands of the device room: the master volume, the main camera's size, the quality
// level, the process's memory and developer mode.
#include <cstdio>

#include "app/ScriptRunner.h"
#include "engine/audio/AudioSource.h"
#include "engine/platform/Memory.h"
#include "engine/platform/QualitySettings.h"
#include "engine/render/Camera.h"
#include "game/puzzle/MainCameraComponents.h"

namespace yapboz {
using namespace engine;

namespace {
std::string Number(double v) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.9g", v);
    return buf;
}
}  // namespace

void AddDeviceCommands(ScriptRunner& runner) {
    ScriptRunner* r = &runner;
    auto none = ArgCount(0, 0);
    runner.AddCommand("print volume", none, [r](const ScriptRunner::Args&) { r->out() << "volume: " << Number(AudioListener::volume()) << "\n"; });
    runner.AddCommand("print camera", none, [r](const ScriptRunner::Args&) {
        Camera* camera = Camera::main();
        r->out() << "camera: " << (camera ? Number(camera->orthographicSize) : std::string("none")) << "\n";
    });
    runner.AddCommand("print quality", none, [r](const ScriptRunner::Args&) {
        r->out() << "quality: " << QualitySettings::GetQualityLevel() << "\n";
    });
    runner.AddCommand("print memory", none, [r](const ScriptRunner::Args&) { r->out() << "memory: " << Memory::ResidentKB() << "\n"; });
    runner.AddCommand("expect volume", Numbers(1), [r](const ScriptRunner::Args& a) {
        double v = 0;
        ScriptRunner::ParseNumber(a[0], v);
        r->Expect(static_cast<double>(AudioListener::volume()) == v);
    });
    runner.AddCommand("expect quality", Numbers(1), [r](const ScriptRunner::Args& a) {
        double v = 0;
        ScriptRunner::ParseNumber(a[0], v);
        r->Expect(QualitySettings::GetQualityLevel() == static_cast<int>(v));
    });
    runner.AddCommand("developer", [](const ScriptRunner::Args& a) -> std::string {
        return a.size() == 1 && (a[0] == "on" || a[0] == "off") ? "" : "takes on or off";
    }, [](const ScriptRunner::Args& a) { MainCameraComponents::developer = a[0] == "on"; });
}

}  // namespace yapboz
