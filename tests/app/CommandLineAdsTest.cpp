// The advertising options of the command line.
#include <gtest/gtest.h>

#include "app/CommandLine.h"

using namespace yapboz;

namespace {

// Each row runs through one loop: a refusal has to come with a message, an acceptance with the
// exact load time and test flag.
TEST(CommandLineAdsTest, AdsTakesLoadedNeverOrADelayAndNothingElse) {
    struct Case {
        std::vector<std::string> args;
        bool ok;
        // Seconds until an ad is loaded: "loaded" gives 0, "never" gives -1, and leaving --ads out
        // gives 2. In rows with ok false it is not compared.
        double loadSeconds;
        bool test;
    };
    // A delay is plain digits with an optional fraction. "1e1" would be 10, well inside the range,
    // so it is its form that is refused; 3600 is still taken, 1e9 is not.
    const Case cases[] = {
        {{}, true, 2, false},
        {{"--ads", "loaded"}, true, 0, false},
        {{"--ads", "never"}, true, -1, false},
        {{"--ads", "delay=0.5"}, true, 0.5, false},
        {{"--ads", "delay=0"}, true, 0, false},
        {{"--ads-test"}, true, 2, true},
        {{"--ads", "delay=3", "--ads-test"}, true, 3, true},
        {{"--ads"}, false, 0, false},
        {{"--ads", "delay="}, false, 0, false},
        {{"--ads", "delay=-1"}, false, 0, false},
        {{"--ads", "delay=2s"}, false, 0, false},
        {{"--ads", "delay=nan"}, false, 0, false},
        {{"--ads", "delay=1e9"}, false, 0, false},
        {{"--ads", "delay=1e1"}, false, 0, false},
        {{"--ads", "delay=0x10"}, false, 0, false},
        {{"--ads", "delay= 5"}, false, 0, false},
        {{"--ads", "delay=5 "}, false, 0, false},
        {{"--ads", "delay=.5"}, false, 0, false},
        {{"--ads", "delay=1.2.3"}, false, 0, false},
        {{"--ads", "delay=+5"}, false, 0, false},
        {{"--ads", "delay=3600"}, true, 3600, false},
        {{"--ads", "sometimes"}, false, 0, false},
    };
    for (const Case& c : cases) {
        std::string joined;
        for (const auto& a : c.args) joined += a + " ";
        SCOPED_TRACE(joined);
        std::string error;
        auto o = ParseCommandLine(c.args, error);
        ASSERT_EQ(o.has_value(), c.ok) << error;
        // A refused line leaves the optional empty, so the loop must move on before the fields are
        // read.
        if (!o) {
            EXPECT_FALSE(error.empty());
            continue;
        }
        EXPECT_DOUBLE_EQ(o->adLoadSeconds, c.loadSeconds);
        EXPECT_EQ(o->adsTest, c.test);
    }
}

}  // namespace
