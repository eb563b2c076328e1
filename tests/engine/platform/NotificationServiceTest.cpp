// The desktop's record of notification requests, and the date forms the reminders rely on.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/platform/Application.h"
#include "engine/platform/NotificationService.h"

using namespace engine;

namespace {

// Binary mode keeps the line endings as written, so the text can be compared byte for byte. A file
// that cannot be opened gives an empty string.
std::string ReadAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Each test gets a directory named after the process and the test, so tests running side by side
// do not write to the same log.
class RecordingNotificationsTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() / ("yapboz-notlog-" + std::to_string(::getpid()) + "-" +
                                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir);
        file = dir / "notifications.log";
        // Numbering goes on from what the log holds, so a file left by an earlier run would shift
        // the identifiers expected below.
        std::filesystem::remove(file);
    }
    void TearDown() override {
        // With an error code, a failed clean-up does not throw and so does not fail the test.
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    static LocalNotification At(const char* title, const char* when) {
        LocalNotification n;
        n.title = title;
        n.text = "text";
        n.largeIcon = "buyuk_icon";
        // Parse takes the form with a space between date and time, which ParseIso8601 refuses.
        DateTime::Parse(when, n.fireTime);
        return n;
    }
    std::filesystem::path dir, file;
};

// Each block stands for one run of the game. The recorder is destroyed at its end, so the second
// one can learn the earlier identifiers from the file alone.
TEST_F(RecordingNotificationsTest, WritesOneLinePerRequestWithIdentifiersThatKeepGrowingAcrossRuns) {
    {
        RecordingNotifications first(file);
        first.Initialize();
        NotificationChannel c;
        c.id = "chan";
        c.name = "Default Channel";
        first.RegisterChannel(c);
        EXPECT_EQ(first.Schedule(At("Hi", "2027-01-02 17:00:00"), "chan"), 1);
        // The line break in the title has to become a space, or one request would take up two
        // lines of the log.
        EXPECT_EQ(first.Schedule(At("Two\nlines", "2027-01-04 19:00:00"), "chan"), 2);
    }
    {
        RecordingNotifications second(file);  // the next start of the game
        second.Initialize();
        second.Cancel(1);
        EXPECT_EQ(second.Schedule(At("Again", "2027-01-05 17:00:00"), "chan"), 3);
    }
    EXPECT_EQ(ReadAll(file),
              "channel chan Default Channel\n"
              "schedule 1 chan 2027-01-02 17:00:00 Hi | text | buyuk_icon\n"
              "schedule 2 chan 2027-01-04 19:00:00 Two lines | text | buyuk_icon\n"
              "cancel 1\n"
              "schedule 3 chan 2027-01-05 17:00:00 Again | text | buyuk_icon\n");
}

TEST_F(RecordingNotificationsTest, ADamagedLogCostsNothingButItsBadLines) {
    EXPECT_EQ(RecordingNotifications::HighestId(""), 0);
    // Cancel lines count as well as schedule lines: the highest of 7 and 9 is 9.
    EXPECT_EQ(RecordingNotifications::HighestId("schedule 7 c x\ncancel 9\n"), 9);
    // Negative, too large, half-numeric and missing numbers are passed over, and so is the 500 on
    // a channel line. That leaves the 5, whose line has no line break at its end.
    EXPECT_EQ(RecordingNotifications::HighestId("schedule -4 c\nschedule 99999999999999 c\nschedule 1e9\n"
                                                "schedule 12abc\ncancel\n\x01\x02\nchannel 500 x\nschedule 5 ok"),
              5);
    // 2147483647 is the largest 32-bit int, so the number after it would overflow. It must be
    // ignored for the next identifier to be 42, one above the 41.
    std::ofstream(file, std::ios::binary) << "garbage\nschedule 2147483647 c\nschedule 41 c t\n";
    RecordingNotifications r(file);
    r.Initialize();
    EXPECT_EQ(r.Schedule(At("t", "2027-01-01 00:00:00"), "c"), 42);
}

TEST(DateTimeTest, TheStoredFormIsIsoLocalTimeAndAnythingElseIsRefused) {
    DateTime d{2027, 1, 30, 19, 0, 0};
    EXPECT_EQ(d.ToIso8601(), "2027-01-30T19:00:00");
    DateTime back;
    ASSERT_TRUE(DateTime::ParseIso8601(d.ToIso8601(), back));
    EXPECT_EQ(back, d);
    // Year 1 is the lowest year accepted, as year 0000 is among the refused forms below.
    ASSERT_TRUE(DateTime::ParseIso8601("0001-01-01T00:00:00", back));
    EXPECT_EQ(back, (DateTime{1, 1, 1, 0, 0, 0}));
    // Dates before 1970 must still sort before it, so their seconds cannot wrap round to large
    // positive values.
    EXPECT_LT(back.ToEpochSeconds(), (DateTime{1970, 1, 1, 0, 0, 0}).ToEpochSeconds());
    // The forms that look right are refused for their values: 2027 is no leap year, so it has no
    // 29 February, and hours end at 23. A trailing Z is refused too.
    for (const char* bad : {"", "2027-01-30 19:00:00", "2027-01-30T19:00", "2027-01-30T19:00:00Z", "27-01-30T19:00:00",
                            "2027-02-29T10:00:00", "2027-13-01T10:00:00", "2027-01-01T24:00:00", "0000-01-01T00:00:00",
                            "2027-0a-01T10:00:00", "+027-01-01T10:00:00", "30.01.2027 19:00:00"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(DateTime::ParseIso8601(bad, back));
    }
}

TEST(DateTimeTest, WeekdaysAndDayStepsAcrossMonthAndYearEnds) {
    struct Case {
        DateTime d;
        // Monday is 1 and Saturday 6. The rows for the year 1 and for 1969 lie before 1970, where
        // a plain remainder of a negative day count would give a wrong weekday.
        int weekday;
    };
    // Known dates: 2000-01-01 a Saturday, 2026-12-30 a Wednesday, 2027-01-04 a Monday, 2028-02-29 a Tuesday.
    for (Case c : {Case{{2000, 1, 1}, 6}, Case{{2026, 12, 30}, 3}, Case{{2027, 1, 4}, 1}, Case{{2028, 2, 29}, 2},
                   Case{{1, 1, 1}, 1}, Case{{1969, 12, 31}, 3}}) {
        SCOPED_TRACE(c.d.ToString());
        EXPECT_EQ(c.d.DayOfWeek(), c.weekday);
    }
    // Three days after 30 December is 2 January of the next year, and AtTime then replaces the
    // 10:00 with 17:00.
    EXPECT_EQ((DateTime{2026, 12, 30, 10, 0, 0}).AddDays(3).AtTime(17, 0, 0), (DateTime{2027, 1, 2, 17, 0, 0}));
    // April has 30 days, so this lands on 3 May. AddDays leaves the time of day alone.
    EXPECT_EQ((DateTime{2026, 4, 30, 23, 59, 59}).AddDays(3), (DateTime{2026, 5, 3, 23, 59, 59}));
    EXPECT_EQ((DateTime{2028, 2, 27, 8, 0, 0}).AddDays(2), (DateTime{2028, 2, 29, 8, 0, 0}));
}

}  // namespace
