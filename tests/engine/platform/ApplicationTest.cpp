/*
 * Gives locale strings to Application::LanguageFromLocale and expects the language to follow from
 * the leading code, whatever the separator, region or letter case.
 */
#include <gtest/gtest.h>

#include "engine/platform/Application.h"

using engine::Application;

TEST(Application, DesktopLocalesNameTheDeviceLanguage) {
    struct Case {
        const char* locale;
        const char* language;
    };
    const Case cases[] = {
        {"tr_TR.UTF-8", "Turkish"}, {"en_US", "English"},  {"ar-SA", "Arabic"},
        {"zh", "Chinese"},          {"zh_CN.UTF-8", "Chinese"}, {"zh_TW", "Chinese"},
        {"zh-HK", "Chinese"},       {"ZH_cn", "Chinese"},   {"xx_YY", "Unknown"},
        {"", "Unknown"},
    };
    // The locale is printed on failure, since the loop would otherwise hide which row broke.
    for (const Case& c : cases) EXPECT_EQ(Application::LanguageFromLocale(c.locale), c.language) << c.locale;
}
