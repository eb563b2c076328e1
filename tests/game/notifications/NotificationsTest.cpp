// Scheduling the reminders: the three-day reminder, the four-week series, what is stored, and
// what happens with damaged or missing texts and values.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/io/Prefs.h"
#include "engine/io/Resources.h"
#include "engine/platform/Application.h"
#include "engine/platform/NotificationService.h"
#include "game/language/Diller.h"
#include "game/notifications/Notifications.h"
#include "game/scenes/NotificationObjects.h"

using namespace engine;
using namespace yapboz;

namespace {

// One Schedule call as the tests compare it. The fire time is kept as text, so whole lists of
// times can be compared with literals.
struct Scheduled {
    int id;
    std::string channel;
    std::string when;  // "YYYY-MM-DD HH:MM:SS"
    std::string title;
    std::string icon;
};

// Records the calls in place of a real notification service. StartAt clears the lists but not
// lastId, so ids keep rising over the starts of one test and a new reminder can't share its id
// with an earlier one. The first id given out is 101.
class FakeNotifications : public NotificationService {
public:
    void Initialize() override { ++initialised; }
    void RegisterChannel(const NotificationChannel& c) override { channels.push_back(c); }
    int Schedule(const LocalNotification& n, const std::string& channel) override {
        scheduled.push_back({++lastId, channel, n.fireTime.ToString(), n.title, n.largeIcon});
        // Checked on each call, so every test that schedules something also confirms that no small
        // icon is set.
        EXPECT_TRUE(n.smallIcon.empty());
        return lastId;
    }
    void Cancel(int id) override { cancelled.push_back(id); }

    int initialised = 0;
    int lastId = 100;
    std::vector<NotificationChannel> channels;
    std::vector<Scheduled> scheduled;
    std::vector<int> cancelled;
};

// The titles tell who uses which entry: R0 and R1 are the two choices for the reminder, S is the
// entry of the series.
constexpr const char* kThree =
    "<NotificationXml><Notifications>"
    "<Notification><Title>R0</Title><Text>r0</Text></Notification>"
    "<Notification><Title>R1</Title><Text>r1</Text></Notification>"
    "<Notification><Title>S</Title><Text>s</Text></Notification>"
    "</Notifications></NotificationXml>";

// Gives each test its own resource folder with Turkish texts, empty preferences, the Android
// platform and a recording service. Preferences last from one StartAt to the next within a test,
// which is how a later start finds what an earlier one stored.
class NotificationsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running side by side apart, the counter the tests
        // within one process.
        static std::atomic<int> counter{0};
        root = std::filesystem::temp_directory_path() /
               ("yapboz-notifications-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::create_directories(root / "Notifications");
        Resources::SetRoot(root);
        Prefs::Close();
        Prefs::DeleteAll();
        Log::Clear();
        Log::MuteStderr(true);
        Application::Reset();
        Application::platform(RuntimePlatform::Android);
        // A fixed seed makes the random choice of the reminder's text repeatable.
        Random::Seed(7);
        Notifications::ResetForNewRun();
        Diller::language_code = "tr";
        WriteTexts(kThree);
        auto s = std::make_unique<FakeNotifications>();
        // Taken before the move hands the service over. The pointer owns nothing and is good until
        // TearDown installs null.
        fake = s.get();
        LocalNotifications::Install(std::move(s));
    }
    void TearDown() override {
        // The engine and its objects go first, while the service they may use is still installed.
        e.reset();
        Notifications::ResetForNewRun();
        LocalNotifications::Install(nullptr);
        Application::Reset();
        Diller::language_code.clear();
        Prefs::DeleteAll();
        Log::MuteStderr(false);
        std::error_code ec;
        // The overload with an error code doesn't throw, so a folder that can't be removed does
        // not fail the test.
        std::filesystem::remove_all(root, ec);
    }
    void WriteTexts(const std::string& xml, const std::string& code = "tr") {
        // The temporary stream closes at the end of the statement, so the file is complete before
        // a start reads it.
        std::ofstream(root / "Notifications" / (code + "_notifications.xml"), std::ios::binary) << xml;
    }
    // One start of the game at that local time, with its first frames.
    void StartAt(const std::string& now) {
        DateTime d;
        ASSERT_TRUE(DateTime::Parse(now, d)) << now;
        // Ends the previous run first: the old engine goes before the new one is made, and the
        // state of the run is reset. Preferences are left alone on purpose, as they would be
        // between two real starts.
        e.reset();
        Notifications::ResetForNewRun();
        fake->channels.clear();
        fake->scheduled.clear();
        fake->cancelled.clear();
        e = std::make_unique<Engine>();
        // The clock has to be set before the objects are created and run, since the times they
        // schedule are reckoned from it.
        Application::SetClock(d, false);
        CreateRunLongNotificationObjects();
        e->RunFrames(3);
    }
    // Keeps the order of the calls and does not sort, so comparing the result also checks the
    // order of scheduling.
    std::vector<std::string> Times() const {
        std::vector<std::string> out;
        for (const auto& s : fake->scheduled) out.push_back(s.when);
        return out;
    }
    bool ErrorLogged() const {
        for (const auto& l : Log::Lines())
            if (l.level == LogLevel::Error) return true;
        return false;
    }

    std::filesystem::path root;
    FakeNotifications* fake = nullptr;
    std::unique_ptr<Engine> e;
};

// The twelve evenings from the Monday M on: four Mondays, four Wednesdays, four Saturdays.
std::vector<std::string> Series(const std::string& monday) {
    DateTime m;
    DateTime::Parse(monday + " 19:00:00", m);
    std::vector<std::string> out;
    // Goes weekday by weekday, not date by date. The last entry is the fourth Saturday, 5 + 21 =
    // 26 days after the Monday: 2027-01-04 gives 2027-01-30 19:00. Callers use back() as the end
    // of the series.
    for (int offset : {0, 2, 5})
        for (int week = 0; week < 4; ++week) out.push_back(m.AddDays(offset + 7 * week).ToString());
    return out;
}

TEST_F(NotificationsTest, AFirstStartOnEveryWeekdaySchedulesTheReminderAndTheSeriesFromTheComingMonday) {
    // The reminder is due at 17:00 on the third day after now, whatever the hour of the start. The
    // series begins on the coming Monday, or today if today is one.
    struct Case {
        const char* now;
        const char* reminder;
        const char* monday;
    };
    const Case cases[] = {
        {"2027-01-04 10:00:00", "2027-01-07 17:00:00", "2027-01-04"},  // Monday: today
        {"2027-01-05 10:00:00", "2027-01-08 17:00:00", "2027-01-11"},  // Tuesday
        {"2027-01-06 10:00:00", "2027-01-09 17:00:00", "2027-01-11"},  // Wednesday
        {"2027-01-07 10:00:00", "2027-01-10 17:00:00", "2027-01-11"},  // Thursday
        {"2027-01-08 10:00:00", "2027-01-11 17:00:00", "2027-01-11"},  // Friday
        {"2027-01-09 10:00:00", "2027-01-12 17:00:00", "2027-01-11"},  // Saturday
        {"2027-01-10 10:00:00", "2027-01-13 17:00:00", "2027-01-11"},  // Sunday: tomorrow
        {"2026-12-30 10:00:00", "2027-01-02 17:00:00", "2027-01-04"},  // across the year's end
        {"2026-04-30 23:59:59", "2026-05-03 17:00:00", "2026-05-04"},  // the 30th of a 30-day month
        {"2028-02-27 08:00:00", "2028-03-01 17:00:00", "2028-02-28"},  // a leap year's February
        {"2027-01-04 19:30:00", "2027-01-07 17:00:00", "2027-01-04"},  // Monday after 19:00: still today
        {"2027-01-04 18:59:59", "2027-01-07 17:00:00", "2027-01-04"},  // Monday before 19:00
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.now);
        // A son_dt left by the case before could still lie ahead and hold the series back.
        Prefs::DeleteAll();
        StartAt(c.now);
        // One reminder and three evenings a week for four weeks: 1 + 12.
        ASSERT_EQ(fake->scheduled.size(), 13u);
        std::vector<std::string> expected{c.reminder};
        for (const auto& t : Series(c.monday)) expected.push_back(t);
        EXPECT_EQ(Times(), expected);  // the reminder first, then Mondays, Wednesdays, Saturdays
        // The stored end has a T where the readable form has a space, at index 10.
        EXPECT_EQ(Prefs::GetString("son_dt"), Series(c.monday).back().replace(10, 1, "T"));
        EXPECT_EQ(Prefs::GetInt("girmeme_bildirim_id"), fake->scheduled.front().id);
        for (const auto& s : fake->scheduled) {
            EXPECT_EQ(s.channel, "tarvel_games_chanel_yapboz");
            EXPECT_EQ(s.icon, "buyuk_icon");
        }
        EXPECT_EQ(fake->channels.size(), 13u);  // registered again before every notification
        // With empty preferences there is no stored reminder to cancel.
        EXPECT_TRUE(fake->cancelled.empty());
    }
}

TEST_F(NotificationsTest, TheChannelHasTheGamesSettings) {
    StartAt("2027-01-04 10:00:00");
    ASSERT_FALSE(fake->channels.empty());
    const NotificationChannel& c = fake->channels.front();
    EXPECT_EQ(c.id, "tarvel_games_chanel_yapboz");
    EXPECT_EQ(c.name, "Default Channel");
    EXPECT_EQ(c.description, "Generic notifications");
    EXPECT_EQ(c.importance, NotificationImportance::High);
    EXPECT_FALSE(c.canBypassDnd);
    EXPECT_FALSE(c.canShowBadge);
    EXPECT_TRUE(c.enableLights);
    EXPECT_FALSE(c.enableVibration);
    EXPECT_TRUE(c.vibrationPattern.empty());
    EXPECT_EQ(c.lockScreenVisibility, LockScreenVisibility::Private);
}

TEST_F(NotificationsTest, EachStartCancelsTheStoredReminderAndArmsANewOneButTheSeriesWaitsForItsEnd) {
    // A Wednesday: the series runs from Monday 2027-01-04 to Saturday 2027-01-30 at 19:00, and the
    // later starts are placed around that end.
    StartAt("2026-12-30 10:00:00");
    const int first = Prefs::GetInt("girmeme_bildirim_id");
    const std::string sonDt = Prefs::GetString("son_dt");

    StartAt("2027-01-02 10:00:00");  // three days later, the series still running
    EXPECT_EQ(fake->cancelled, std::vector<int>{first});
    EXPECT_EQ(Times(), std::vector<std::string>{"2027-01-05 17:00:00"});
    EXPECT_EQ(Prefs::GetInt("girmeme_bildirim_id"), fake->scheduled.front().id);
    // A new id was stored, so the next start would cancel this reminder and not the one already
    // cancelled.
    EXPECT_NE(fake->scheduled.front().id, first);
    EXPECT_EQ(Prefs::GetString("son_dt"), sonDt);
    EXPECT_EQ(fake->channels.size(), 1u);

    // The comparison is strict: at exactly the stored end the series still counts as running, and
    // one second later it is over.
    StartAt("2027-01-30 19:00:00");  // the moment of the last evening: not yet past
    EXPECT_EQ(fake->scheduled.size(), 1u);
    StartAt("2027-01-30 19:00:01");  // just after it: a new series from the next Monday
    EXPECT_EQ(fake->scheduled.size(), 13u);
    // Index 0 is the reminder, so index 1 is the first Monday of the new series. Its end is 26
    // days later, on 2027-02-27.
    EXPECT_EQ(fake->scheduled[1].when, "2027-02-01 19:00:00");
    EXPECT_EQ(Prefs::GetString("son_dt"), "2027-02-27T19:00:00");
}

TEST_F(NotificationsTest, AClockOnceSetYearsAheadDoesNotSilenceTheSeriesOnceItIsBack) {
    StartAt("2027-01-02 10:00:00");
    EXPECT_EQ(fake->scheduled.size(), 13u);
    // The first series ended in January 2027, so in 2031 a new one is due and its end is stored
    // four years ahead of the right date.
    StartAt("2031-06-01 10:00:00");
    EXPECT_EQ(fake->scheduled.size(), 13u);
    EXPECT_EQ(Prefs::GetString("son_dt"), "2031-06-28T19:00:00");
    Log::Clear();
    // An end further off than a series can reach is logged and replaced. Taken at its word, it
    // would hold back every new series until 2031.
    StartAt("2027-01-03 10:00:00");  // the clock put right: that end is no series of today's
    EXPECT_TRUE(ErrorLogged());
    EXPECT_EQ(fake->scheduled.size(), 13u);
    EXPECT_EQ(Prefs::GetString("son_dt"), "2027-01-30T19:00:00");

    // The same for a value written from outside.
    Prefs::SetString("son_dt", "9999-12-31T23:59:59");
    // Empties the log so that an error found below comes from the next start.
    Log::Clear();
    StartAt("2027-01-05 10:00:00");
    EXPECT_TRUE(ErrorLogged());
    EXPECT_EQ(fake->scheduled.size(), 13u);
}

// Tuesday is the weekday furthest from the coming Monday: 6 days to it and 26 more to the last
// Saturday make 32. A limit set any tighter would take this genuine end for a false one, log an
// error and schedule the series twice.
TEST_F(NotificationsTest, TheFurthestEndASeriesGetsIsNoReasonToStartAnother) {
    StartAt("2027-01-05 20:00:00");  // a Tuesday evening: the series runs to the Saturday 32 days on
    EXPECT_EQ(Prefs::GetString("son_dt"), "2027-02-06T19:00:00");
    Log::Clear();
    // One second later the stored end has to be accepted, so the reminder alone is scheduled.
    StartAt("2027-01-05 20:00:01");
    EXPECT_FALSE(ErrorLogged());
    EXPECT_EQ(fake->scheduled.size(), 1u);
}

TEST_F(NotificationsTest, EntriesPastTheListFallBackToTheFirst) {
    // Two entries: the reminder uses 0 or 1, the series 0.
    WriteTexts(
        "<NotificationXml><Notifications>"
        "<Notification><Title>R0</Title><Text>r0</Text></Notification>"
        "<Notification><Title>R1</Title><Text>r1</Text></Notification>"
        "</Notifications></NotificationXml>");
    std::map<std::string, int> reminderTitles;
    // The reminder's entry is drawn at random, so several starts are needed to see both.
    // Preferences are cleared each time, so the series is scheduled again and its fallback is
    // checked on every start.
    for (int start = 0; start < 12; ++start) {
        Prefs::DeleteAll();
        StartAt("2027-01-05 10:00:00");
        ASSERT_EQ(fake->scheduled.size(), 13u);
        ++reminderTitles[fake->scheduled.front().title];
        for (std::size_t i = 1; i < fake->scheduled.size(); ++i) EXPECT_EQ(fake->scheduled[i].title, "R0");
    }
    // Checked before the lines below, because operator[] on a map would add a missing title and
    // raise the count.
    EXPECT_EQ(reminderTitles.size(), 2u);  // both reminder texts come up
    EXPECT_GT(reminderTitles["R0"], 0);
    EXPECT_GT(reminderTitles["R1"], 0);

    // One entry: everything uses it.
    WriteTexts("<NotificationXml><Notifications><Notification><Title>One</Title><Text>t</Text></Notification>"
               "</Notifications></NotificationXml>");
    Prefs::DeleteAll();
    StartAt("2027-01-05 10:00:00");
    // Both choices fall back here: the reminder's second entry and the series' third don't exist,
    // so all thirteen use the first.
    ASSERT_EQ(fake->scheduled.size(), 13u);
    for (const auto& s : fake->scheduled) EXPECT_EQ(s.title, "One");
}

TEST_F(NotificationsTest, ThreeEntriesGiveTheSeriesTheThirdAndTheReminderOneOfTheFirstTwo) {
    StartAt("2027-01-05 10:00:00");
    ASSERT_EQ(fake->scheduled.size(), 13u);
    EXPECT_TRUE(fake->scheduled.front().title == "R0" || fake->scheduled.front().title == "R1");
    for (std::size_t i = 1; i < fake->scheduled.size(); ++i) EXPECT_EQ(fake->scheduled[i].title, "S");
}

// An empty list is valid and logs nothing; a missing file, broken XML or a root with another
// spelling logs an error. In all four cases nothing is scheduled, yet the stored reminder is
// cancelled and son_dt moves on.
TEST_F(NotificationsTest, AnEmptyMissingOrBrokenFileSchedulesNothingButTheStartGoesOn) {
    struct Case {
        const char* what;
        const char* xml;  // null: no file
        bool error;
    };
    const Case cases[] = {
        {"empty list", "<NotificationXml><Notifications/></NotificationXml>", false},
        {"no file", nullptr, true},
        {"not XML", "<NotificationXml><Notifications>", true},
        {"another root", "<notificationXml><Notifications/></notificationXml>", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears away the file of SetUp or of the case before, so that the case with null really
        // runs without one.
        std::filesystem::remove(root / "Notifications" / "tr_notifications.xml");
        if (c.xml) WriteTexts(c.xml);
        Prefs::DeleteAll();
        // Stands for a reminder armed by an earlier start. With nothing new scheduled there is no
        // id to replace it, so 55 stays stored even after it was cancelled.
        Prefs::SetInt("girmeme_bildirim_id", 55);
        Log::Clear();
        StartAt("2027-01-05 10:00:00");
        EXPECT_TRUE(fake->scheduled.empty());
        EXPECT_EQ(fake->cancelled, std::vector<int>{55});  // the old reminder is gone all the same
        EXPECT_EQ(Prefs::GetInt("girmeme_bildirim_id"), 55);
        EXPECT_EQ(Prefs::GetString("son_dt"), "2027-02-06T19:00:00");  // the series' end moves on regardless
        EXPECT_EQ(ErrorLogged(), c.error);
    }
    // Texts back: the next start schedules again.
    WriteTexts(kThree);
    // Only the reminder comes back. The failed start had already moved son_dt to 2027-02-06, so on
    // 2027-01-06 the series counts as running.
    StartAt("2027-01-06 10:00:00");
    EXPECT_EQ(fake->scheduled.size(), 1u);
}

TEST_F(NotificationsTest, ADamagedSonDtIsLoggedAndTreatedAsMissing) {
    // Among these are a day-first date, a space where the T belongs, and 30 February, which has
    // the right form but is no real date.
    for (const char* stored : {"garbage", "30.01.2027 19:00:00", "2027-01-30 19:00:00", "2027-02-30T19:00:00", ""}) {
        SCOPED_TRACE(stored);
        Prefs::DeleteAll();
        Prefs::SetString("son_dt", stored);
        Log::Clear();
        StartAt("2027-01-05 10:00:00");
        EXPECT_TRUE(ErrorLogged());
        EXPECT_EQ(fake->scheduled.size(), 13u);
        EXPECT_EQ(Prefs::GetString("son_dt"), "2027-02-06T19:00:00");
    }
    // The earliest value is a valid past date, not a damaged one.
    Prefs::DeleteAll();
    // A readable date in the past starts a new series just as a missing one does, but without an
    // error in the log.
    Prefs::SetString("son_dt", Notifications::kEarliest);
    Log::Clear();
    StartAt("2027-01-05 10:00:00");
    EXPECT_FALSE(ErrorLogged());
    EXPECT_EQ(fake->scheduled.size(), 13u);
}

TEST_F(NotificationsTest, OffAndroidNothingIsAskedOrStored) {
    for (RuntimePlatform p : {RuntimePlatform::LinuxPlayer, RuntimePlatform::WindowsPlayer, RuntimePlatform::WebGL,
                              RuntimePlatform::Editor}) {
        SCOPED_TRACE(Application::PlatformName(p));
        Application::platform(p);
        Prefs::DeleteAll();
        StartAt("2027-01-05 10:00:00");
        // StartAt doesn't clear this counter, so it covers the platforms tried so far and not just
        // the current one.
        EXPECT_EQ(fake->initialised, 0);
        EXPECT_TRUE(fake->scheduled.empty());
        EXPECT_TRUE(fake->channels.empty());
        EXPECT_TRUE(Prefs::Keys().empty());
    }
}

TEST_F(NotificationsTest, ASecondCopyGoesAwayAndSchedulesNothing) {
    StartAt("2027-01-05 10:00:00");
    // Emptied so that a later entry could come only from the second copy.
    fake->scheduled.clear();
    // Called directly and not through StartAt, so the engine and the state of the run stay as the
    // first copy left them.
    CreateRunLongNotificationObjects();
    e->RunFrames(3);
    EXPECT_TRUE(fake->scheduled.empty());
    int kept = 0;
    // Adds one for each object that has the component. Three frames have passed, so the second
    // copy is already gone from the engine's objects.
    for (Object* o : e->AllObjects()) kept += o->GetComponent<Notifications>() != nullptr;
    EXPECT_EQ(kept, 1);
}

}  // namespace
