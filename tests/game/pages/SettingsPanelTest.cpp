/*
 * Builds the settings panel on a bare canvas, without loading a game scene, and inspects what the
 * builder made. It looks for the named places inside the panel, then goes through the flags held
 * by the language control, and last checks that the builder filled in the label references on the
 * component passed to it.
 */
#include "game/pages/SettingsPanel.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/io/Prefs.h"
#include "engine/io/Resources.h"
#include "game/language/DilSecim.h"
#include "game/language/Diller.h"
#include "game/language/LanguageObjects.h"

using namespace engine;
using yapboz::DilSecim;
using yapboz::Language;

TEST(SettingsPanel, HoldsTheTenFlagsOfTheLanguagesEachWithItsOwnPicture) {
    if (!std::filesystem::exists(std::filesystem::path(YAPBOZ_BUILT_RESOURCES) / "Pictures/Flags/tr.png"))
        GTEST_SKIP() << "the built resources are missing";
    Log::Clear();
    Resources::SetRoot(YAPBOZ_BUILT_RESOURCES);
    Engine e;
    Object* canvas = Object::Create("canvas");
    auto* toggles = canvas->AddComponent<yapboz::AnaSayfaButtons>();
    auto* labels = canvas->AddComponent<yapboz::UIObjects>();
    Object* panel = yapboz::BuildSettingsPanel(canvas, toggles, labels);
    EXPECT_FALSE(panel->activeSelf()) << "hidden until its toggle opens it";
    EXPECT_EQ(panel->name(), "ayarlar");
    for (const char* place : {"ses_yeri", "grafik_yeri", "DilDegistirGeri", "DilDegistirIleri", "jenerik_button"})
        EXPECT_TRUE(panel->FindDescendant(place)) << place;

    auto* control = panel->FindDescendant("dil_satiri")->GetComponent<DilSecim>();
    ASSERT_TRUE(control);
    // Has to stop the test on failure, because the loop below indexes ten flags.
    ASSERT_EQ(control->bayraklar.size(), 10u);
    const char* ulkeler[] = {"türkiye", "ingiltere", "rusya", "arabistan", "hindistan",
                             "çin",     "portekiz",  "ispanya", "almanya", "fransa"};
    std::set<std::string> pictures;
    for (int i = 0; i < 10; ++i) {
        const auto& flag = control->bayraklar[static_cast<std::size_t>(i)];
        // The position in the list must equal the value of the language, so reordering either side
        // breaks this; the country names above follow the same order.
        EXPECT_EQ(flag.language, static_cast<Language>(i));
        EXPECT_EQ(flag.ulke, ulkeler[i]);
        ASSERT_TRUE(flag.resim && flag.resim->image) << flag.ulke;
        EXPECT_GT(flag.resim->image->width, flag.resim->image->height) << "a flag is wider than tall";
        pictures.insert(flag.resim->path);
        EXPECT_EQ(flag.resim->path, "Pictures/Flags/" + yapboz::LanguageCode(flag.language));
    }
    // The set drops repeats, so ten entries mean that no two flags share a picture.
    EXPECT_EQ(pictures.size(), 10u);
    EXPECT_TRUE(labels->ayar_dil_label && labels->ayar_ses_label && labels->jenerik_btn_text);
    EXPECT_TRUE(labels->ayar_dil_label_arapca && labels->ayar_ses_label_arapca && labels->jenerik_btn_text_arapca);
}
