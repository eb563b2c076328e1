/*
 * Holds the run's notification service and implements the one that writes requests to a log.
 * Schedule picks the next identifier, and Append puts the line both in memory and at the end of
 * the file. The identifier count is picked up from the existing file once, before the first number
 * is given out.
 */
#include "engine/platform/NotificationService.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Made on first use, so it is ready even for a caller that runs during static initialisation.
std::unique_ptr<NotificationService>& InstalledNotifications() {
    static std::unique_ptr<NotificationService> s = std::make_unique<NoNotifications>();
    return s;
}

// One request is one line, whatever the texts hold.
std::string OneLine(std::string s) {
    for (char& c : s)
        if (c == '\n' || c == '\r') c = ' ';
    return s;
}

// A whole positive int, or 0.
int PositiveId(const std::string& word) {
    // INT_MAX has ten digits, so a longer word cannot fit and is turned away before conversion.
    if (word.empty() || word.size() > 10) return 0;
    for (char c : word)
        if (c < '0' || c > '9') return 0;
    errno = 0;
    long long v = std::strtoll(word.c_str(), nullptr, 10);
    // INT_MAX itself gives 0 too, which leaves room to add one to the result.
    return errno == 0 && v > 0 && v < INT_MAX ? static_cast<int>(v) : 0;
}

}  // namespace

NotificationService& LocalNotifications::service() { return *InstalledNotifications(); }

void LocalNotifications::Install(std::unique_ptr<NotificationService> service) {
    // A null service puts NoNotifications back, so service() has an object to return.
    InstalledNotifications() = service ? std::move(service) : std::make_unique<NoNotifications>();
}

RecordingNotifications::RecordingNotifications(std::filesystem::path logFile) : file_(std::move(logFile)) {}

// Cancel lines count as well: a log with "schedule 7" and "cancel 9" gives 9.
int RecordingNotifications::HighestId(const std::string& logText) {
    std::istringstream in(logText);
    std::string line;
    int highest = 0;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string kind, id;
        words >> kind >> id;
        if (kind == "schedule" || kind == "cancel") highest = std::max(highest, PositiveId(id));
    }
    return highest;
}

void RecordingNotifications::Initialize() {
    if (lastIdRead_) return;
    lastIdRead_ = true;
    std::ifstream in(file_, std::ios::binary);
    if (!in) return;
    std::ostringstream text;
    text << in.rdbuf();
    lastId_ = HighestId(text.str());
}

void RecordingNotifications::RegisterChannel(const NotificationChannel& channel) {
    Append("channel " + OneLine(channel.id) + " " + OneLine(channel.name));
}

int RecordingNotifications::Schedule(const LocalNotification& n, const std::string& channelId) {
    // Without this, a caller that skipped Initialize would start again at 1 and reuse numbers
    // already in the file.
    Initialize();
    // The phone's identifiers are positive ints; after the last one the count starts again.
    lastId_ = lastId_ >= INT_MAX - 1 ? 1 : lastId_ + 1;
    Append("schedule " + std::to_string(lastId_) + " " + OneLine(channelId) + " " + n.fireTime.ToString() + " " +
           OneLine(n.title) + " | " + OneLine(n.text) + " | " + OneLine(n.largeIcon));
    return lastId_;
}

void RecordingNotifications::Cancel(int id) { Append("cancel " + std::to_string(id)); }

void RecordingNotifications::Append(const std::string& line) {
    // Kept before the file is tried, so written() holds the line even when writing fails.
    written_.push_back(line);
    std::ofstream out(file_, std::ios::binary | std::ios::app);
    out << line << '\n';
    out.flush();
    if (!out) Log::Error("notifications: cannot write " + file_.string());
}

}  // namespace engine
