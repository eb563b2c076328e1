#pragma once
// The phone's local notification service: channels, notifications scheduled for a local time
// with a large icon, cancellation by identifier. On Android it is the system's (docs/android.md);
// with --platform android on the desktop a recording service writes down what the phone would
// have been asked to do; elsewhere nothing.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/Application.h"

namespace engine {

enum class NotificationImportance { None, Min, Low, Default, High };
enum class LockScreenVisibility { Secret, Private, Public };

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    NotificationImportance importance = NotificationImportance::Default;
    bool canBypassDnd = false;
    bool canShowBadge = false;
    bool enableLights = false;
    bool enableVibration = false;
    std::vector<std::int64_t> vibrationPattern;
    LockScreenVisibility lockScreenVisibility = LockScreenVisibility::Private;
};

// Everything not set stays empty or zero: no small icon, no repeat, no group, not cancelled when tapped.
struct LocalNotification {
    std::string title;
    std::string text;
    DateTime fireTime;  // local time
    std::string smallIcon;
    std::string largeIcon;
};

class NotificationService {
public:
    virtual ~NotificationService() = default;
    virtual void Initialize() = 0;
    virtual void RegisterChannel(const NotificationChannel& channel) = 0;
    // Returns the notification's identifier.
    virtual int Schedule(const LocalNotification& notification, const std::string& channelId) = 0;
    virtual void Cancel(int id) = 0;
};

// Off the phone: nothing is registered, scheduled or cancelled.
class NoNotifications : public NotificationService {
public:
    void Initialize() override {}
    void RegisterChannel(const NotificationChannel&) override {}
    int Schedule(const LocalNotification&, const std::string&) override { return 0; }
    void Cancel(int) override {}
};

// Appends one line per request to a log file:
//   channel ID NAME
//   schedule ID CHANNEL YYYY-MM-DD HH:MM:SS TITLE | TEXT | ICON
//   cancel ID
// Identifiers keep growing across runs: the next one follows the highest found in the file.
class RecordingNotifications : public NotificationService {
public:
    explicit RecordingNotifications(std::filesystem::path logFile);
    void Initialize() override;
    void RegisterChannel(const NotificationChannel& channel) override;
    int Schedule(const LocalNotification& notification, const std::string& channelId) override;
    void Cancel(int id) override;

    const std::filesystem::path& file() const { return file_; }
    // The lines this service has written, in order.
    const std::vector<std::string>& written() const { return written_; }
    // The highest identifier a log's text holds (0 for none); damaged lines count for nothing.
    static int HighestId(const std::string& logText);

private:
    void Append(const std::string& line);
    std::filesystem::path file_;
    std::vector<std::string> written_;
    int lastId_ = 0;
    bool lastIdRead_ = false;
};

class LocalNotifications {
public:
    // The service of this run; NoNotifications until one is installed.
    static NotificationService& service();
    static void Install(std::unique_ptr<NotificationService> service);
};

}  // namespace engine
