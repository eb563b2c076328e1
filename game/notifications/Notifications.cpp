/*
 * Schedules reminders through the platform's notification service. Start renews the single "come
 * back" reminder and, once the stored end of the last series has passed, begins a new one. Both go
 * through coroutines that load the texts, wait a frame, pick an entry and send it. What one run
 * must tell the next, the reminder's identifier and the series' end, is kept in Prefs.
 */
#include "game/notifications/Notifications.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/io/Prefs.h"
#include "engine/platform/NotificationService.h"
#include "game/common/SingleInstance.h"
#include "game/language/Diller.h"

namespace yapboz {
using namespace engine;

namespace {

constexpr int kGirmemeGun = 3;
constexpr int kGirmemeSaat = 17;
constexpr int kSeriSaat = 19;
constexpr int kMonday = 1;
// The furthest a series begun now ends: its first Monday up to 6 days off, its last Saturday 26
// days after that, at 19:00. A stored end beyond it was never written by a start at this time.
constexpr int kLongestSeriesDays = 33;

// What the phone is asked to show: title, text, time and the large icon; nothing else set.
LocalNotification Build(const std::string& title, const std::string& text, const DateTime& fireTime) {
    LocalNotification n;
    n.title = title;
    n.text = text;
    n.fireTime = fireTime;
    n.largeIcon = Notifications::kBuyukIcon;
    return n;
}

int Schedule(const std::string& title, const std::string& text, const DateTime& fireTime,
             const Notifications::CreateChannel& createChannelAct) {
    // The channel comes first because Android shows nothing on a channel that has not been
    // registered.
    const std::string channel = createChannelAct();
    return LocalNotifications::service().Schedule(Build(title, text, fireTime), channel);
}

}  // namespace

std::string Notifications::CreateNotificationChannel() {
    NotificationChannel c;
    c.id = channel_id;
    c.name = "Default Channel";
    c.description = "Generic notifications";
    c.importance = NotificationImportance::High;
    c.canBypassDnd = false;
    c.canShowBadge = false;
    c.enableLights = true;
    c.enableVibration = false;
    c.vibrationPattern = {};
    c.lockScreenVisibility = LockScreenVisibility::Private;
    LocalNotifications::service().RegisterChannel(c);
    return channel_id;
}

void Notifications::SendNotification(const std::string& title, const std::string& text, const DateTime& fireTime,
                                     const CreateChannel& createChannelAct) {
    Schedule(title, text, fireTime, createChannelAct);
}

void Notifications::SendNotificationGirmeme(const std::string& title, const std::string& text,
                                            const DateTime& fireTime, const CreateChannel& createChannelAct) {
    // The next start reads this identifier to cancel the reminder before setting another.
    Prefs::SetInt(kGirmemeKey, Schedule(title, text, fireTime, createChannelAct));
}

void Notifications::Awake() { KeepSingleInstance(instance, this); }

void Notifications::Start() {
    // A duplicate that is not the kept instance stops here, otherwise everything would be
    // scheduled twice.
    if (instance.get() != this) return;
    if (Application::platform() != RuntimePlatform::Android) return;
    LocalNotifications::service().Initialize();
    if (Prefs::HasKey(kGirmemeKey)) girmeme_bildirim_id = Prefs::GetInt(kGirmemeKey);

    // A failure here costs this start its reminder, nothing else.
    try {
        // Tests whether an identifier is present, not its value, so an identifier of 0 is
        // cancelled too.
        if (girmeme_bildirim_id) LocalNotifications::service().Cancel(*girmeme_bildirim_id);
        // A start on the 10th at 09:30 gives the 13th at 17:00.
        DateTime fireTime = Application::Now().AddDays(kGirmemeGun).AtTime(kGirmemeSaat, 0, 0);
        int n = Random::Range(0, 2);
        StartCoroutine(BildirimGonderGirmeme(n, fireTime));
    } catch (...) {
    }

    if (!Prefs::HasKey(kSonDtKey)) Prefs::SetString(kSonDtKey, kEarliest);
    DateTime sonDt;
    const std::string stored = Prefs::GetString(kSonDtKey);
    if (!DateTime::ParseIso8601(stored, sonDt)) {
        // One damaged value must not stop the series for good: start over as on a first start.
        Log::Error("Notifications: \"son_dt\" is not a date and time (\"" + stored + "\"); starting a new series");
        Prefs::SetString(kSonDtKey, kEarliest);
        DateTime::ParseIso8601(kEarliest, sonDt);
    }
    const DateTime now = Application::Now();
    // On a Tuesday the first Monday is 6 days off and the last Saturday 26 days later, 32 in all;
    // the 33rd day covers a start earlier in the day than 19:00.
    if (sonDt.ToEpochSeconds() > now.AddDays(kLongestSeriesDays).ToEpochSeconds()) {
        // A clock once set forward (or a tampered value) would silence the series for years.
        Log::Error("Notifications: \"son_dt\" (" + stored + ") lies further ahead than a series reaches; starting a new series");
        OtuzGunlukBildirim();
        return;
    }
    if (sonDt.ToEpochSeconds() < now.ToEpochSeconds()) OtuzGunlukBildirim();
}

void Notifications::OtuzGunlukBildirim() {
    // Takes six steps at most; on a Monday it takes none and the series begins that same day.
    DateTime day = Application::Now();
    while (day.DayOfWeek() != kMonday) day = day.AddDays(1);
    const DateTime m = day.AtTime(kSeriSaat, 0, 0);
    // k takes 0, 7, 14 and 21, one evening in each of four weeks; the three loops together make
    // twelve.
    for (int k = 0; k <= 21; k += 7) StartCoroutine(BildirimGonder(2, m.AddDays(k)));
    const DateTime w = m.AddDays(2);
    for (int k = 0; k <= 21; k += 7) StartCoroutine(BildirimGonder(2, w.AddDays(k)));
    const DateTime s = m.AddDays(5);
    for (int k = 0; k <= 21; k += 7) StartCoroutine(BildirimGonder(2, s.AddDays(k)));
    // The fourth Saturday, 5 + 21 = 26 days after the first Monday, is the latest evening of the
    // three loops. Start compares against it to tell when the next series is due.
    Prefs::SetString(kSonDtKey, s.AddDays(21).ToIso8601());
}

const XmlSerilestirici::Notification* Notifications::Entry(int notificationsNo) const {
    const auto& list = notifications.notification_list;
    // With two entries in the file, number 2 falls back to entry 0. That index is valid only once
    // the list is known not to be empty, which the next test settles.
    if (notificationsNo < 0 || static_cast<std::size_t>(notificationsNo) >= list.size()) notificationsNo = 0;
    if (list.empty()) {
        Log::Warning("Notifications: the notification file has no entry; nothing scheduled");
        return nullptr;
    }
    return &list[static_cast<std::size_t>(notificationsNo)];
}

// The time is passed by value because the coroutine outlives the caller's temporary. The entry is
// looked up after the wait: the coroutines share one list, and another may replace it meanwhile,
// which would leave an earlier pointer dangling.
Routine Notifications::BildirimGonder(int notificationsNo, DateTime fireTime) {
    notifications = XmlSerilestirici::Load(Diller::language_code);
    co_await WaitForFrame{};
    if (const XmlSerilestirici::Notification* n = Entry(notificationsNo))
        SendNotification(n->Title, n->Text, fireTime, CreateNotificationChannel);
}

// Differs from BildirimGonder in the sender alone, which stores the identifier for the next start
// to cancel.
Routine Notifications::BildirimGonderGirmeme(int notificationsNo, DateTime fireTime) {
    notifications = XmlSerilestirici::Load(Diller::language_code);
    co_await WaitForFrame{};
    if (const XmlSerilestirici::Notification* n = Entry(notificationsNo))
        SendNotificationGirmeme(n->Title, n->Text, fireTime, CreateNotificationChannel);
}

}  // namespace yapboz
