/*
 * Checks ParseIdentification, which splits a device text of the form "NAME vVERSION DD.MM.YYYY"
 * into Name, a version counted in hundredths, and a date from EncodeDate. Any text outside that
 * form gives a false result.
 */
#include <gtest/gtest.h>

#include "core/DateTime.h"
#include "link/Frame.h"

namespace velor {
namespace {

TEST(Identification, SplitsNameVersionAndDate) {
    struct Case {
        const char* text;
        const char* name;
        int version;
    };
    // Version is the number times 100, rounded: "1.4" gives 140, "1" gives 100 and "1.045" gives
    // 104. The name keeps at most 20 characters.
    const Case cases[] = {
        {"ZK400 v1.04 11.07.2019", "ZK400", 104},
        {"ZK400 v1.4 11.07.2019", "ZK400", 140},
        {"ZK400 v1.00 11.07.2019", "ZK400", 100},
        {"ZK400 v1 11.07.2019", "ZK400", 100},
        {"ZK400 v1.045 11.07.2019", "ZK400", 104},  // 104.49999..., to the nearest
        {"A name longer than twenty v1.01 11.07.2019", "A name longer than t", 101},
    };
    for (const auto& c : cases) {
        const auto info = ParseIdentification(c.text);
        ASSERT_TRUE(info) << c.text;
        EXPECT_EQ(info->Name, c.name);
        EXPECT_EQ(info->Version, c.version) << c.text;
        EXPECT_EQ(info->Date, EncodeDate(2019, 7, 11)) << c.text;
    }
}

TEST(Identification, InvalidTexts) {
    // Each text breaks one rule: a missing part, an uppercase V or no v, a comma, sign, letter or
    // exponent in the version, an extra space, a two-digit year or one-digit day and month,
    // slashes, an impossible date, a second " v" in the name, or a version too large.
    for (const char* text : {
             "",
             "ZK400",
             "ZK400 1.04 11.07.2019",
             "ZK400 V1.04 11.07.2019",
             "ZK400 v1.04",
             "ZK400 v1.04 ",
             "ZK400 v 11.07.2019",
             "ZK400 v1,04 11.07.2019",
             "ZK400 vx.04 11.07.2019",
             "ZK400 v-1.04 11.07.2019",
             "ZK400 v1.04 11.07.2019 ",
             "ZK400 v1.04 11.07.19",
             "ZK400 v1.04 1.7.2019",
             "ZK400 v1.04 11/07/2019",
             "ZK400 v1.04 31.02.2019",
             "ZK400 v1.04 11.13.2019",
             "ZK400 v1.04 00.07.2019",
             "ZK400 v1.04 11.07.0000",
             "ZK400 v1.04  11.07.2019",
             "ZK400 v1e2 11.07.2019",
             "ZK400 Pro v2 v1.01 11.07.2019",  // the name ends at the first " v"
             "ZK400 v99999999999999999999 11.07.2019",
         }) {
        EXPECT_FALSE(ParseIdentification(text)) << '"' << text << '"';
    }
}

}  // namespace
}  // namespace velor
