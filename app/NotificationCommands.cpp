// Automation for the reminders: what this run asked the phone's notification service to do, as
// the --platform android record has it.
#include <string>

#include "app/ScriptRunner.h"
#include "engine/platform/NotificationService.h"

namespace yapboz {
using namespace engine;

namespace {

const RecordingNotifications* Record() {
    return dynamic_cast<const RecordingNotifications*>(&LocalNotifications::service());
}

const std::vector<std::string>& Written() {
    static const std::vector<std::string> none;
    const RecordingNotifications* r = Record();
    return r ? r->written() : none;
}

}  // namespace

void AddNotificationCommands(ScriptRunner& runner) {
    runner.AddCommand("print notifications", ArgCount(0, 0), [&runner](const ScriptRunner::Args&) {
        if (!Record()) runner.out() << "notifications: not recorded (not --platform android)\n";
        for (const auto& line : Written()) runner.out() << "notification: " << line << "\n";
    });
    // A line this run wrote begins with TEXT.
    runner.AddCommand("expect notification", ArgCount(1, 1), [&runner](const ScriptRunner::Args& a) {
        bool found = false;
        for (const auto& line : Written()) found = found || line.rfind(a[0], 0) == 0;
        runner.Expect(found);
    });
    // This run scheduled exactly N notifications.
    runner.AddCommand("expect notifications", Numbers(1), [&runner](const ScriptRunner::Args& a) {
        int n = 0;
        for (const auto& line : Written()) n += line.rfind("schedule ", 0) == 0;
        runner.Expect(n == std::stoi(a[0]));
    });
}

}  // namespace yapboz
