/*
 * Builds a small home page with three plain and three rich labels under one UIObjects component,
 * then checks the texts it takes from Diller::ui_dict and which set of labels is shown. Each test
 * fills the dictionary before Start, because the component reads it while the page comes up. Later
 * changes to the dictionary reach the labels through a direct ChangeUIText call or a language
 * change sent by a Diller.
 */
#include "game/language/UIObjects.h"

#include "engine/scene/SceneManager.h"
#include "game/language/Diller.h"
#include "tests/game/language/LanguageFixture.h"

using namespace engine;
using yapboz::Diller;
using yapboz::Language;
using yapboz::UIObjects;

namespace {

class SettingsLabels : public languagetest::LanguageTest {
protected:
    void SetUp() override {
        LanguageTest::SetUp();
        // This builder runs when the scene loads, so ui is null until Start. The component is
        // added before its labels exist, so it must not need them until the builder is done.
        engine.RegisterScene("anasayfa", [this] {
            Object* o = Object::Create("anasayfa_canvas");
            ui = o->AddComponent<UIObjects>();
            auto plain = [o](const char* name) { return Object::Create(name, o)->AddComponent<Text>(); };
            auto rich = [o](const char* name) { return Object::Create(name, o)->AddComponent<RichText>(); };
            ui->ayar_dil_label = plain("ayar_dil_label");
            ui->ayar_ses_label = plain("ayar_ses_label");
            ui->jenerik_btn_text = plain("jenerik_btn_text");
            ui->ayar_dil_label_arapca = rich("ayar_dil_label_arapca");
            ui->ayar_ses_label_arapca = rich("ayar_ses_label_arapca");
            ui->jenerik_btn_text_arapca = rich("jenerik_btn_text_arapca");
        });
        engine.RegisterScene("hayvanlaranasayfa", [] {});
    }
    // The language has to be set before the load, since the component chooses its label set as the
    // page comes up.
    void Start(Language language) {
        Diller::language = language;
        engine.LoadFirstScene("anasayfa");
        engine.Frame(1.0f / 60);
    }
    std::vector<std::string> Plain() const {
        return {ui->ayar_dil_label->text(), ui->ayar_ses_label->text(), ui->jenerik_btn_text->text()};
    }
    std::vector<std::string> Rich() const {
        return {ui->ayar_dil_label_arapca->text(), ui->ayar_ses_label_arapca->text(), ui->jenerik_btn_text_arapca->text()};
    }
    // The language label stands for its whole set here; the other two are not looked at.
    bool PlainShown() const { return ui->ayar_dil_label->gameObject().activeSelf(); }
    bool RichShown() const { return ui->ayar_dil_label_arapca->gameObject().activeSelf(); }

    UIObjects* ui = nullptr;
    using Texts = std::vector<std::string>;
};

}  // namespace

// Without an "ikinokta" entry the colon is a plain ":", so "Dil" becomes "Dil:". The hidden rich
// labels are filled as well.
TEST_F(SettingsLabels, PlainLabelsTakeAColonAndArabicOnesDoNot) {
    Diller::ui_dict = {{"ayardillabel", "Dil"}, {"ayarseslabel", "Ses"}, {"jenerik", "Emeği Geçenler"}};
    Start(Language::Turkish);
    EXPECT_EQ(Plain(), (Texts{"Dil:", "Ses:", "Emeği Geçenler"}));
    EXPECT_EQ(Rich(), (Texts{"Dil", "Ses", "Emeği Geçenler"}));
    EXPECT_TRUE(PlainShown());
    EXPECT_FALSE(RichShown());
    EXPECT_FALSE(ui->isArabic);
}

// The "ikinokta" text is appended as it stands, no-break space included. The second half leaves
// the language at French, so the wide colon can come from the dictionary alone.
TEST_F(SettingsLabels, TheColonIsTheOneTheLanguageWrites) {
    Diller::ui_dict = {{"ayardillabel", "Langue"}, {"ayarseslabel", "Son"}, {"jenerik", "Crédits"}, {"ikinokta", "\u00A0:"}};
    Start(Language::French);
    EXPECT_EQ(Plain(), (Texts{"Langue\u00A0:", "Son\u00A0:", "Crédits"}));
    Diller::ui_dict = {{"ayardillabel", "语言"}, {"ayarseslabel", "声音"}, {"jenerik", "制作人员"}, {"ikinokta", "："}};
    ui->ChangeUIText();
    EXPECT_EQ(Plain(), (Texts{"语言：", "声音：", "制作人员"}));
}

TEST_F(SettingsLabels, ArabicShowsTheRichTextLabels) {
    Diller::ui_dict = {{"ayardillabel", "اللغة"}, {"ayarseslabel", "الصوت"}, {"jenerik", "فريق العمل"}};
    Start(Language::Arabic);
    EXPECT_TRUE(ui->isArabic);
    EXPECT_FALSE(PlainShown());
    EXPECT_TRUE(RichShown());
    EXPECT_EQ(Rich(), (Texts{"اللغة", "الصوت", "فريق العمل"}));
}

// One missing key turns all three plain labels to English, without colons. The rich labels show
// where filling stopped: "Dil" was set, the sound text failed, and the credits text was not
// reached although its key exists.
TEST_F(SettingsLabels, AMissingKeyFallsBackToEnglishOnThePlainLabels) {
    Diller::ui_dict = {{"ayardillabel", "Dil"}, {"jenerik", "Emeği Geçenler"}};  // no sound row text
    Start(Language::Turkish);
    EXPECT_EQ(Plain(), (Texts{"Language", "Sound", "Credits"}));
    EXPECT_EQ(Rich(), (Texts{"Dil", "", ""})) << "texts set before the failure stay";
    Diller::ui_dict.clear();
    ui->ChangeUIText();
    EXPECT_EQ(Plain(), (Texts{"Language", "Sound", "Credits"}));
}

// The page is up before this Diller exists, yet its call reaches the component, so listening is
// not tied to one instance.
TEST_F(SettingsLabels, FollowTheLanguageUntilTheHomePageIsLeft) {
    Diller::ui_dict = {{"ayardillabel", "Dil"}, {"ayarseslabel", "Ses"}, {"jenerik", "Emeği Geçenler"}};
    Start(Language::Turkish);
    Object holder("diller");
    Diller diller;
    Diller::ui_dict = {{"ayardillabel", "Language"}, {"ayarseslabel", "Sound"}, {"jenerik", "Credits"}};
    Diller::language = Language::English;
    diller.OnLanguageCahnged();
    EXPECT_EQ(Plain(), (Texts{"Language:", "Sound:", "Credits"}));

    // A scene change ends the following even if the component were still there.
    Ref<UIObjects> kept = ui;
    // The raw ui pointer must not be used after this load; the Ref turns false once its component
    // is destroyed.
    SceneManager::LoadSceneAsync("hayvanlaranasayfa");
    engine.Frame(1.0f / 60);
    EXPECT_FALSE(kept) << "it went with its page";
    diller.OnLanguageCahnged();  // nothing left to call
}
