/*
 * Checks that ParseCommandLine refuses a doubtful value outright instead of using the part it can
 * read, and that good values come through unchanged. One test walks a table of bad arguments, each
 * paired with a piece of the message it must produce. The other parses several options in a single
 * call, then tries both ends of the accepted date range.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

using yapboz::Options;
using yapboz::ParseCommandLine;

namespace {

TEST(CommandLine, ValuesThatWouldQuietlyMeanSomethingElseAreErrors) {
    const struct {
        std::vector<std::string> args;
        // Only a part of the message, so the words around it are free to change.
        const char* complaint;
    } bad[] = {
        {{"--window", "800x600junk"}, "--window takes WIDTHxHEIGHT"},
        {{"--window", "99999x99999"}, "from 160x120 to 16384x16384"},
        {{"--window", "800x"}, "--window takes"},
        {{"--window", "+800x600"}, "--window takes"},
        {{"--window", " 800x600"}, "--window takes"},
        {{"--window", "100x600"}, "--window takes"},
        {{"--seed", "18446744073709551616"}, "--seed takes a whole number"},
        {{"--seed", "99999999999999999999999"}, "--seed takes"},
        {{"--seed", "-1"}, "--seed takes"},
        {{"--seed", " 7"}, "--seed takes"},
        {{"--seed", "+7"}, "--seed takes"},
        {{"--now", "99999-01-01 00:00:00"}, "--now takes"},
        {{"--now", "2026-01-01 00:00:00junk"}, "--now takes"},
        {{"--now", "2026-1-01 00:00:00"}, "--now takes"},
        {{"--now", "2026-02-30 00:00:00"}, "--now takes"},
        {{"--now", "+026-01-01 00:00:00"}, "--now takes"},
        // Years the store could not write back after a series' four weeks, or that schedule nothing.
        {{"--now", "9999-12-31 23:59:59"}, "a date from 1970 to 9998"},
        {{"--now", "0000-01-01 00:00:00"}, "a date from 1970 to 9998"},
        {{"--now", "1969-12-31 23:59:59"}, "a date from 1970 to 9998"},
        {{"--data-dir", ""}, "--data-dir needs a non-empty value"},
        {{"--script", ""}, "--script needs a non-empty value"},
        {{"--resources", ""}, "--resources needs a non-empty value"},
        {{"--screenshot-after", "nan", "a.png"}, "--screenshot-after needs SECONDS"},
        {{"--screenshot-after", "1", ""}, "--screenshot-after needs a FILE"},
    };
    for (const auto& c : bad) {
        // Reads args[1] without a check, so a row needs at least two arguments.
        SCOPED_TRACE(c.args[0] + " '" + c.args[1] + "'");
        std::string error;
        EXPECT_FALSE(ParseCommandLine(c.args, error));
        EXPECT_NE(error.find(c.complaint), std::string::npos) << error;
    }
}

TEST(CommandLine, GoodValuesAreTakenAsWritten) {
    std::string error;
    // Values at the limits: 16384 is the greatest width and 120 the least height, and the seed is
    // 2^64 - 1, while the table above refuses 2^64.
    const auto o = ParseCommandLine({"--window", "16384x120", "--seed", "18446744073709551615", "--now",
                                     "2026-12-31 23:59:59", "--data-dir", "d", "--script", "-"},
                                    error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->windowWidth, 16384);
    EXPECT_EQ(o->windowHeight, 120);
    EXPECT_EQ(*o->seed, 18446744073709551615ull);
    EXPECT_EQ(o->now, "2026-12-31 23:59:59");
    EXPECT_EQ(o->dataDir, "d");
    EXPECT_EQ(o->script, "-");
    // Both ends belong to the range; one second before the first is refused above.
    for (const char* edge : {"1970-01-01 00:00:00", "9998-12-31 23:59:59"}) {
        const auto at = ParseCommandLine({"--now", edge}, error);
        ASSERT_TRUE(at) << edge << ": " << error;
        EXPECT_EQ(at->now, edge);
    }
}

}  // namespace
