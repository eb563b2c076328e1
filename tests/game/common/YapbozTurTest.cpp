/*
 * Checks that category values and page scene names agree: a table pairs each category with its
 * page, and the loop expects PageScene to return that name and IsReservedSceneName to accept it.
 */
#include <gtest/gtest.h>

#include "game/common/YapbozTur.h"

using namespace yapboz;

TEST(YapbozTur, EveryCategoryHasItsPageAndOnlyPagesAreReserved) {
    struct Case {
        YapbozTurleri category;
        const char* page;
    };
    const Case cases[] = {
        {YapbozTurleri::None, "anasayfa"},
        {YapbozTurleri::Hayvanlar, "hayvanlaranasayfa"},
        {YapbozTurleri::Meslekler, "meslekleranasayfa"},
        {YapbozTurleri::Masallar, "masallaranasayfa"},
        {YapbozTurleri::Araclar, "araclaranasayfa"},
        {YapbozTurleri::HarfVeRakamlar, "harfverakamlaranasayfa"},
        {YapbozTurleri::Dinozorlar, "dinozorlaranasayfa"},
        {YapbozTurleri::Buyukler, "buyukleranasayfa"},
        {YapbozTurleri::MeyvelerVeSebzeler, "meyvelervesebzeler"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PageScene(c.category), c.page);
        EXPECT_TRUE(IsReservedSceneName(c.page)) << c.page;
    }
    // A value outside the table gives empty text, which is not a reserved name, so it cannot pass
    // for a page.
    EXPECT_EQ(PageScene(static_cast<YapbozTurleri>(42)), "");
    EXPECT_FALSE(IsReservedSceneName("aslan"));
    EXPECT_FALSE(IsReservedSceneName(""));
}
