// Automation commands of the device room: the master volume, the main camera's size, the quality
// level, the process's memory, the picture a button shows and developer mode.
#include <cstdio>

#include "app/ScriptRunner.h"
#include "engine/audio/AudioSource.h"
#include "engine/platform/Memory.h"
#include "engine/platform/QualitySettings.h"
#include "engine/render/Camera.h"
#include "engine/ui/UIImage.h"
#include "game/device/SesAcKapa.h"
#include "game/puzzle/MainCameraComponents.h"

namespace yapboz {
using namespace engine;

namespace {
// The picture an object shows: its own image's, or its "resim" child's (a picture button's).
std::string PictureOf(ScriptRunner& r, const std::string& name) {
    // A missing object and an object without an image both raise a ScriptError, whereas an image
    // with no sprite gives "none", which a script can expect.
    Object* o = r.AnyObject(name);
    if (!o) throw ScriptError("no object named \"" + name + "\"");
    UIImage* image = nullptr;
    // The child is tried first, so a picture button reports its picture and not its own
    // background. If the child is absent or has no image, the object's own image is used.
    if (Object* resim = o->FindDescendant("resim")) image = resim->GetComponent<UIImage>();
    if (!image) image = o->GetComponent<UIImage>();
    if (!image) throw ScriptError("\"" + name + "\" shows no picture");
    return image->sprite ? image->sprite->path : "none";
}

// Nine significant digits are enough to tell any two floats apart, and %g drops trailing zeros, so
// a half prints as 0.5 and one as 1.
std::string Number(double v) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.9g", v);
    return buf;
}
}  // namespace

void AddDeviceCommands(ScriptRunner& runner) {
    // The handlers run long after this function has returned, so they copy this pointer; a
    // reference to the local variable would dangle.
    ScriptRunner* r = &runner;
    auto none = ArgCount(0, 0);
    runner.AddCommand("print volume", none, [r](const ScriptRunner::Args&) { r->out() << "volume: " << Number(AudioListener::volume()) << "\n"; });
    runner.AddCommand("print camera", none, [r](const ScriptRunner::Args&) {
        // There may be no main camera, for which the command prints "none" instead of failing.
        Camera* camera = Camera::main();
        r->out() << "camera: " << (camera ? Number(camera->orthographicSize) : std::string("none")) << "\n";
    });
    runner.AddCommand("print quality", none, [r](const ScriptRunner::Args&) {
        r->out() << "quality: " << QualitySettings::GetQualityLevel() << "\n";
    });
    runner.AddCommand("print memory", none, [r](const ScriptRunner::Args&) { r->out() << "memory: " << Memory::ResidentKB() << "\n"; });
    runner.AddCommand("print image", ArgCount(1, 1), [r](const ScriptRunner::Args& a) {
        r->out() << "image " << a[0] << ": " << PictureOf(*r, a[0]) << "\n";
    });
    // Uses the same lookup as "print image", so the printed path is exactly the text to expect
    // here. An unknown name raises a ScriptError rather than counting as a mismatch.
    runner.AddCommand("expect image", ArgCount(2, 2), [r](const ScriptRunner::Args& a) { r->Expect(PictureOf(*r, a[0]) == a[1]); });
    // The run-long music: whether it plays (muted or not) and how far into the track it is.
    runner.AddCommand("print music", none, [r](const ScriptRunner::Args&) {
        // Either the music object or its player may be missing; both cases count as stopped, so
        // the command also works before any music exists.
        BackgroundMusic* music = BackgroundMusic::instance.get();
        AudioSource* player = music ? music->backgorund_music.get() : nullptr;
        r->out() << "music: " << (player && player->isPlaying() ? "playing " + Number(player->time()) + " s" : std::string("stopped")) << "\n";
    });
    runner.AddCommand("expect music", ArgCount(1, 1), [r](const ScriptRunner::Args& a) {
        BackgroundMusic* music = BackgroundMusic::instance.get();
        AudioSource* player = music ? music->backgorund_music.get() : nullptr;
        r->Expect((player && player->isPlaying() ? "playing" : "stopped") == a[0]);
    });
    runner.AddCommand("expect volume", Numbers(1), [r](const ScriptRunner::Args& a) {
        double v = 0;
        ScriptRunner::ParseNumber(a[0], v);
        // Exact equality with no tolerance, so it suits levels that binary floating point holds
        // exactly, such as 0, 0.5 or 1.
        r->Expect(static_cast<double>(AudioListener::volume()) == v);
    });
    runner.AddCommand("expect quality", Numbers(1), [r](const ScriptRunner::Args& a) {
        double v = 0;
        ScriptRunner::ParseNumber(a[0], v);
        r->Expect(QualitySettings::GetQualityLevel() == static_cast<int>(v));
    });
    // The first function checks the argument and returns an empty text to accept it. As only "on"
    // and "off" get through, the handler needs to compare with "on" alone. It runs no frame
    // itself.
    runner.AddCommand("developer", [](const ScriptRunner::Args& a) -> std::string {
        return a.size() == 1 && (a[0] == "on" || a[0] == "off") ? "" : "takes on or off";
    }, [](const ScriptRunner::Args& a) { MainCameraComponents::developer = a[0] == "on"; });
}

}  // namespace yapboz
