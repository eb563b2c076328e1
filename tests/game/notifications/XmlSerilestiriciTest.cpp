// Reading the notification files: the element names, their order and what is ignored.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/io/Resources.h"
#include "game/notifications/XmlSerilestirici.h"

using namespace yapboz;

namespace {

using Entries = std::vector<std::pair<std::string, std::string>>;

// Flattens the parsed list to pairs of Title and Text, in list order, so that one EXPECT_EQ
// compares the number, order and content of the entries at once.
Entries ReadEntries(const std::string& xml) {
    Entries out;
    for (const auto& n : XmlSerilestirici::Deserialize(xml).notification_list) out.push_back({n.Title, n.Text});
    return out;
}

// An absent field comes out as an empty string and still leaves its entry in the list, so a bare
// Notification element gives a pair of two empty strings. Names that differ in case, or entries
// outside the Notifications list, are skipped without an error. Only the root is strict, as the
// next test shows.
TEST(XmlSerilestiriciTest, ReadsEntriesInFileOrderByTheirElementNames) {
    struct Case {
        const char* what;
        const char* xml;
        Entries expected;
    };
    const Case cases[] = {
        {"as a serializer writes it",
         "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
         "<NotificationXml xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
         "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\"><Notifications>"
         "<Notification><Title>A</Title><Text>a</Text></Notification>"
         "<Notification><Title>B</Title><Text>b</Text></Notification></Notifications></NotificationXml>",
         {{"A", "a"}, {"B", "b"}}},
        {"Text before Title",
         "<NotificationXml><Notifications><Notification><Text>t</Text><Title>T</Title></Notification>"
         "</Notifications></NotificationXml>",
         {{"T", "t"}}},
        {"extra elements and attributes ignored",
         "<NotificationXml extra=\"1\"><Version>2</Version><Notifications><Hint>x</Hint>"
         "<Notification id=\"7\"><Icon>i</Icon><Title>T</Title><Text>t</Text></Notification>"
         "</Notifications><Other><Notification><Title>no</Title></Notification></Other></NotificationXml>",
         {{"T", "t"}}},
        {"a missing field stays without text",
         "<NotificationXml><Notifications><Notification><Title>only</Title></Notification>"
         "<Notification><Text>body</Text></Notification><Notification/></Notifications></NotificationXml>",
         {{"only", ""}, {"", "body"}, {"", ""}}},
        {"names compared with case inside",
         "<NotificationXml><notifications><Notification><Title>no</Title></Notification></notifications>"
         "<Notifications><notification><Title>no</Title></notification>"
         "<Notification><title>no</title><Title>yes</Title><TEXT>no</TEXT></Notification></Notifications>"
         "</NotificationXml>",
         {{"yes", ""}}},
        {"an empty list", "<NotificationXml><Notifications/></NotificationXml>", {}},
        {"no list at all", "<NotificationXml/>", {}},
        {"entities, CDATA and other scripts kept as written",
         "<NotificationXml><Notifications><Notification><Title>Tom &amp; Jerry</Title>"
         "<Text><![CDATA[<b>]]> 拼图 إعلان</Text></Notification></Notifications></NotificationXml>",
         {{"Tom & Jerry", "<b> 拼图 إعلان"}}},
    };
    for (const Case& c : cases) {
        // Names the row in a failure message; since the check below is an EXPECT, the remaining
        // rows still run.
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ReadEntries(c.xml), c.expected);
    }
}

// The root is held to its exact name: wrong case there throws, while wrong case further in is
// merely skipped. Empty, unclosed or doubled documents must throw too, because an empty list in
// their place would look just like a valid file without entries.
TEST(XmlSerilestiriciTest, AnotherRootOrBrokenXmlIsAnErrorToTheCaller) {
    const char* bad[] = {
        "<notificationxml><Notifications/></notificationxml>",
        "<NotificationXML><Notifications/></NotificationXML>",
        "<Notifications><Notification><Title>T</Title></Notification></Notifications>",
        "<NotificationXml><Notifications>",
        "",
        "not xml at all",
        "<NotificationXml/><NotificationXml/>",
    };
    for (const char* xml : bad) {
        SCOPED_TRACE(xml);
        EXPECT_THROW(XmlSerilestirici::Deserialize(xml), std::runtime_error);
    }
}

TEST(XmlSerilestiriciTest, EveryLanguageHasAFileWithTwoRemindersAndASeriesText) {
    engine::Resources::SetRoot(YAPBOZ_SOURCE_RESOURCES);
    for (const char* code : {"tr", "en", "ru", "sa", "in", "cn", "pt", "es", "de", "fr"}) {
        SCOPED_TRACE(code);
        auto file = XmlSerilestirici::Load(code);
        // Three is a lower bound: two reminders and at least one series text. ASSERT leaves the
        // whole test at the first list that is too short, so later languages are then not checked.
        ASSERT_GE(file.notification_list.size(), 3u);
        for (const auto& n : file.notification_list) {
            EXPECT_FALSE(n.Title.empty());
            EXPECT_FALSE(n.Text.empty());
            // size() counts UTF-8 bytes, not letters, so the limit is tighter for some scripts:
            // 200 bytes hold about 100 Cyrillic letters but only 66 Chinese characters of three
            // bytes each.
            EXPECT_LE(n.Title.size() + n.Text.size(), 200u);  // short enough for a notification
        }
    }
    // A code without a file is an error, not a fallback to another language.
    EXPECT_THROW(XmlSerilestirici::Load("xx"), std::runtime_error);
}

// Code points of UTF-8 text (well-formed input assumed: these are our own files).
std::vector<char32_t> CodePoints(const std::string& s) {
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < s.size();) {
        // Where char is signed, a byte from 0x80 up would be negative, pass the test for ASCII
        // below and be taken as a single character.
        unsigned char c = static_cast<unsigned char>(s[i]);
        int len = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        // The mask keeps the payload bits of the lead byte: 0x1F for two bytes, 0x0F for three,
        // 0x07 for four. For the bytes D0 BF, 0xD0 & 0x1F is 0x10; shifted by six and joined with
        // 0x3F that gives 0x43F, a Cyrillic letter.
        char32_t cp = len == 1 ? c : c & (0x7F >> len);
        // The bound on i + k keeps a sequence cut off at the end of the string from reading past
        // it.
        for (int k = 1; k < len && i + k < s.size(); ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back(cp);
        i += static_cast<std::size_t>(len);
    }
    return out;
}

TEST(XmlSerilestiriciTest, TextsInOtherScriptsAreWrittenInTheirOwnScriptOnly) {
    engine::Resources::SetRoot(YAPBOZ_SOURCE_RESOURCES);
    struct Script {
        const char* code;
        char32_t from, to;
    };
    // No Latin letter may slip into these; digits and punctuation may.
    for (Script sc : {Script{"ru", 0x0400, 0x04FF}, Script{"sa", 0x0600, 0x06FF}, Script{"in", 0x0900, 0x097F},
                      Script{"cn", 0x4E00, 0x9FFF}}) {
        SCOPED_TRACE(sc.code);
        for (const auto& n : XmlSerilestirici::Load(sc.code).notification_list) {
            // Counted afresh for each entry, so one well-translated entry cannot make up for
            // another.
            int own = 0;
            for (char32_t cp : CodePoints(n.Title + n.Text)) {
                EXPECT_FALSE((cp >= 'A' && cp <= 'Z') || (cp >= 'a' && cp <= 'z')) << n.Title;
                // The comparison adds 0 or 1, and both ends of the range belong to the script.
                own += cp >= sc.from && cp <= sc.to;
            }
            // Without this an entry of digits and punctuation alone would pass the Latin check
            // above.
            EXPECT_GT(own, 5) << n.Title;
        }
    }
}

}  // namespace
