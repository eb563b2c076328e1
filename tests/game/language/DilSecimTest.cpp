/*
 * Checks the control whose two arrows step through a list of language flags, and what each step
 * does to the shared language state. The fixture registers a scene that builds the control. A test
 * sets the device language, the stored "dil" value or flagOrder first, then calls Start(), which
 * loads the scene. After that it can press the arrows and compare the shown picture, Diller's
 * static fields, the stored value and the number of announcements.
 */
#include "game/language/DilSecim.h"

#include "engine/ui/UIImage.h"
#include "game/language/Diller.h"
#include "tests/game/language/LanguageFixture.h"

using namespace engine;
using yapboz::DilSecim;
using yapboz::Diller;
using yapboz::Language;

namespace {

// The name becomes the sprite's path, which is what Shown() reads back to tell the flags apart.
std::shared_ptr<Sprite> Flag(const std::string& name) {
    return Sprite::Make(std::make_shared<Image>(Image::blank(4, 3)), 4, name);
}

class FlagControl : public languagetest::LanguageTest {
protected:
    void SetUp() override {
        LanguageTest::SetUp();
        CopyLanguageFiles({"tr", "en", "ru", "sa", "in", "cn", "pt", "es", "de", "fr"});
        Application::systemLanguage("Turkish");
        // The builder runs when Start() loads the scene, not here, so a flagOrder changed by the
        // test body still takes effect.
        engine.RegisterScene("anasayfa", [this] {
            yapboz::CreateLanguageObjects();
            Object* row = Object::Create("dil_satiri");
            control = row->AddComponent<DilSecim>();
            control->bayrak_image = Object::Create("bayrak", row)->AddComponent<UIImage>();
            for (Language l : flagOrder) control->bayraklar.push_back({DilSecim::UlkeOf(l), Flag(Name(l)), l});
        });
    }
    void Start() {
        engine.LoadFirstScene("anasayfa");
        engine.Frame(1.0f / 60);
        // Counting starts after the scene has started, so raised holds only the announcements
        // caused by the test's own presses.
        raised = 0;
        Diller::SubscribeDilCahnged([this] { ++raised; });
    }
    std::string Shown() const { return control->bayrak_image->sprite ? control->bayrak_image->sprite->path : "none"; }

    std::vector<Language> flagOrder = {Language::Turkish, Language::English, Language::Russian, Language::Arabic};
    DilSecim* control = nullptr;
    int raised = 0;
};

}  // namespace

TEST_F(FlagControl, ShowsTheCurrentLanguageAndStoresItAtStart) {
    Application::systemLanguage("English");  // a first start on an English device
    Start();
    EXPECT_EQ(Diller::language, Language::English);
    EXPECT_EQ(Shown(), "English");
    EXPECT_EQ(Prefs::GetString("dil", ""), "English");
}

TEST_F(FlagControl, ArrowsWrapRoundBothEnds) {
    Prefs::SetString("dil", "Arabic");  // last flag of the list
    Start();
    ASSERT_EQ(Shown(), "Arabic");
    control->DilDegistirIleri();
    EXPECT_EQ(Diller::language, Language::Turkish);
    EXPECT_EQ(Shown(), "Turkish");
    EXPECT_EQ(control->secili_dil_index, 0);
    control->DilDegistirGeri();
    EXPECT_EQ(Diller::language, Language::Arabic) << "back from the first flag is the last one";
    EXPECT_EQ(control->secili_dil_index, 3);
    EXPECT_EQ(Prefs::GetString("dil", ""), "Arabic");
    EXPECT_EQ(Diller::language_code, "sa") << "the new language's files are read";
}

TEST_F(FlagControl, OnePressEachWayReloadsAndAnnouncesOnceEach) {
    Start();
    ASSERT_EQ(Diller::language, Language::Turkish);
    control->DilDegistirIleri();
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(Diller::ui_dict["evet"], "Yes");
    control->DilDegistirGeri();
    EXPECT_EQ(raised, 2);
    EXPECT_EQ(Diller::language, Language::Turkish);
    EXPECT_EQ(Diller::ui_dict["evet"], "Evet");
    EXPECT_EQ(Prefs::GetString("dil", ""), "Turkish");
}

// With no matching picture there is no current index to step from: forward goes to index 0 and
// back to index 3, for an unlisted sprite and for no sprite alike.
TEST_F(FlagControl, APictureOfNoFlagStepsToTheFirstOrTheLastFlag) {
    Start();
    control->bayrak_image->sprite = Flag("somewhere else");
    control->DilDegistirIleri();
    EXPECT_EQ(Diller::language, Language::Turkish);
    control->bayrak_image->sprite = nullptr;
    control->DilDegistirGeri();
    EXPECT_EQ(Diller::language, Language::Arabic);
}

TEST_F(FlagControl, TheFlagIsFoundByItsPictureAndTwoFlagsSharingOneTakeTheFirst) {
    Start();
    control->bayraklar[2].resim = control->bayraklar[1].resim;  // Russian shows the English picture
    control->bayrak_image->sprite = control->bayraklar[1].resim;
    // Stepping from index 3 would wrap to index 0, Turkish, so reaching Russian proves that the
    // picture was looked up.
    control->secili_dil_index = 3;  // stale; the picture decides
    control->DilDegistirIleri();
    EXPECT_EQ(Diller::language, Language::Russian) << "from the first of the two (index 1) to index 2";
    control->DilDegistirIleri();
    EXPECT_EQ(Diller::language, Language::Russian) << "its picture is English's again, so 1 + 1";
}

// The device is Turkish but the list has no Turkish flag. The default "unset" comes back only if
// the key was not written.
TEST_F(FlagControl, WithoutTheFlagOfTheLanguageNothingIsShownOrStored) {
    flagOrder = {Language::English, Language::Russian};
    Start();
    EXPECT_EQ(Shown(), "none");
    EXPECT_EQ(Prefs::GetString("dil", "unset"), "unset");
}

TEST_F(FlagControl, AnEmptyListChangesNothing) {
    flagOrder = {};
    Start();
    control->DilDegistirIleri();
    control->DilDegistirGeri();
    EXPECT_EQ(Diller::language, Language::Turkish);
    EXPECT_EQ(raised, 0);
}
