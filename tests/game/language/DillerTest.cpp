/*
 * Exercises how the game picks a language and turns its XML files into dictionaries. A load takes
 * the name stored under "dil", else the device language, reads the animals, professions, fruits
 * and interface files of that language, then builds the figure dictionary for the current category
 * and after it the interface dictionary. Language, documents, dictionaries and change handlers are
 * static state of Diller, so one load can show what an earlier one left behind. Preferences,
 * device language and category have to be set before the load that should see them. Some tests
 * call the load directly, others reach it by creating a manager component.
 */
#include "game/language/Diller.h"

#include <stdexcept>
#include <tuple>

#include "engine/core/Object.h"
#include "engine/scene/SceneManager.h"
#include "tests/game/language/LanguageFixture.h"

using namespace engine;
using yapboz::Diller;
using yapboz::Language;
using yapboz::Sozluk;
using yapboz::YapbozTur;
using yapboz::YapbozTurleri;
using Lines = std::vector<std::string>;

namespace {

class Languages : public languagetest::LanguageTest {
protected:
    // Writes each UTF-16 unit low byte first, whatever the byte order of the host. The mark U+FEFF
    // becomes FF FE and U+0131 becomes 31 01. Surrogate pairs need no special care, since their
    // two units are written in order.
    static std::string Utf16le(const std::u16string& text) {
        std::string bytes;
        for (char16_t c : text) {
            bytes += static_cast<char>(c & 0xFF);
            bytes += static_cast<char>(c >> 8);
        }
        return bytes;
    }
    // A language file whose group is `entries`.
    static std::string File(const std::string& entries) {
        // The entries touch the Grup tags on both sides, so white space or stray text in the group
        // comes only from the caller. The line break before Grup does not count as the root's
        // first node, or the loader would take it for the group.
        return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<DilDosyasi>\n  <Grup>" + entries + "</Grup>\n</DilDosyasi>\n";
    }
    // Turkish files holding one entry each, so every kind can be read.
    void WriteTurkishFiles() {
        // The figure files share no key, so finding "aslan", "doktor" or "elma" in the figure
        // dictionary tells which file it was built from.
        Write("DilDosyalari/tr_animals.xml", File("<aslan>Aslan</aslan>"));
        Write("DilDosyalari/tr_professions.xml", File("<doktor>Doktor</doktor>"));
        Write("DilDosyalari/tr_fruits.xml", File("<elma>Elma</elma>"));
        Write("DilDosyalari/tr_ui.xml", File("<evet>Evet</evet>"));
    }
};

// A component added outside a build is created at once, before its fields can be set; scenes set
// them first. This builds it the way a scene does.
Diller* BuildManager(Engine& e, bool deleteDilPref, bool alindi = false) {
    Diller* d = nullptr;
    e.BeginBuild();
    Object* o = Object::Create("language_object");
    o->tag(Diller::kTag);
    d = o->AddComponent<Diller>();
    d->delete_dil_pref = deleteDilPref;
    d->dilDosyasiAlindi = alindi;
    // The manager awakes here, with both fields already set. An error in its loading is logged as
    // "Diller.Awake: ..." and not thrown, so the caller still gets the pointer. When a manager
    // already exists, the new one is a copy that is gone after the next frame, so use the pointer
    // before running one.
    e.EndBuild();
    return d;
}

}  // namespace

TEST_F(Languages, ChoosesTheStoredLanguageElseTheDeviceLanguageByTheTable) {
    CopyLanguageFiles({"tr", "en", "ru", "sa", "in", "cn", "pt", "es", "de", "fr"});
    struct Row {
        const char* stored;  // null: nothing stored
        const char* device;
        Language language;
        const char* code;
    };
    // The code is the prefix of the file names, not always the usual language code: Arabic gives
    // "sa" and so DilDosyalari/sa_ui, Hindi "in", Chinese "cn". The last four rows store a
    // language that differs from the device's, which shows that the stored one wins.
    const Row rows[] = {
        {nullptr, "Turkish", Language::Turkish, "tr"},
        {nullptr, "English", Language::English, "en"},
        {nullptr, "Russian", Language::Russian, "ru"},
        {nullptr, "Arabic", Language::Arabic, "sa"},
        {nullptr, "Chinese", Language::Chinese, "cn"},
        {nullptr, "Portuguese", Language::Portuguese, "pt"},
        {nullptr, "Spanish", Language::Spanish, "es"},
        {nullptr, "German", Language::German, "de"},
        {nullptr, "French", Language::French, "fr"},
        // A Hindi device opens in Hindi too, where the platform reports it.
        {nullptr, "Hindi", Language::Hindi, "in"},
        // Outside the table: the platform's separate Chinese variants are not the generic value.
        {nullptr, "Japanese", Language::English, "en"},
        {nullptr, "ChineseSimplified", Language::English, "en"},
        {nullptr, "ChineseTraditional", Language::English, "en"},
        {nullptr, "Unknown", Language::English, "en"},
        {"Hindi", "Turkish", Language::Hindi, "in"},
        {"Hindi", "Japanese", Language::Hindi, "in"},
        {"Arabic", "French", Language::Arabic, "sa"},
        {"Turkish", "Chinese", Language::Turkish, "tr"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.stored ? r.stored : "(nothing)") + " on " + r.device);
        // Rows share one set of preferences. Without this, a row that stores nothing would still
        // see the language of an earlier row as soon as it was placed after one that stores
        // something.
        Prefs::DeleteAll();
        if (r.stored) Prefs::SetString("dil", r.stored);
        Application::systemLanguage(r.device);
        Diller::DilDosyasiAl();
        EXPECT_EQ(Diller::language, r.language);
        EXPECT_EQ(Diller::language_code, r.code);
        EXPECT_EQ(Prefs::HasKey("dil"), r.stored != nullptr) << "the choice is stored by the flag control only";
    }
    // A device language outside the table turns into English without a message, unlike an unknown
    // stored name. The empty log also shows that the files of all ten codes were found.
    EXPECT_EQ(LogTexts(), Lines{});
}

TEST_F(Languages, FirstStartOnAJapaneseDeviceReadsTheEnglishFilesAndStoresNothing) {
    CopyLanguageFiles({"tr", "en"});
    Application::systemLanguage("Japanese");
    YapbozTur::yapbozTuru = YapbozTurleri::Hayvanlar;
    BuildManager(engine, false);
    EXPECT_EQ(Diller::language, Language::English);
    EXPECT_EQ(Diller::language_code, "en");
    EXPECT_EQ(Diller::ui_dict.at("evet"), "Yes");
    EXPECT_EQ(Diller::yapboz_dict.at("aslan"), "Lion");
    EXPECT_FALSE(Prefs::HasKey("dil"));
}

TEST_F(Languages, FirstStartOnAnArabicDeviceReadsTheFourSaFiles) {
    CopyLanguageFiles({"sa"});
    Application::systemLanguage("Arabic");
    for (auto [category, key, text] : {std::tuple{YapbozTurleri::Hayvanlar, "aslan", "أسد"},
                                       std::tuple{YapbozTurleri::Meslekler, "doktor", "طبيب"},
                                       std::tuple{YapbozTurleri::MeyvelerVeSebzeler, "elma", "تفاحة"}}) {
        // The category is read during the load, so each pass sets it first and loads again. The
        // dictionary then holds the figures of that category only, which is why the three lookups
        // need three loads.
        YapbozTur::yapbozTuru = category;
        Diller::DilDosyasiAl();
        EXPECT_EQ(Diller::yapboz_dict.at(key), text);
    }
    EXPECT_EQ(Diller::language, Language::Arabic);
    EXPECT_EQ(Diller::ui_dict.at("evet"), "نعم");
    EXPECT_EQ(LogTexts(), Lines{}) << "every sa file was found";
}

// A damaged or future "dil" must not cost the game its texts for good: it is reported and the
// device language is used, as on a first start, until the flag control stores a valid one.
TEST_F(Languages, AStoredLanguageThatNamesNoLanguageFallsBackToTheDeviceLanguage) {
    CopyLanguageFiles({"tr", "fr"});
    Application::systemLanguage("French");
    // The four values cover an unknown name, a key that is present but empty, a right name in the
    // wrong case, and digits in a string. Names must match exactly: "turkish" is not Turkish.
    for (const char* stored : {"Klingon", "", "turkish", "3"}) {
        SCOPED_TRACE(std::string("dil = \"") + stored + "\"");
        Log::Clear();
        // Emptied in each round, because "Oui" left from the round before would otherwise satisfy
        // the check below even if no file had been read.
        Diller::ui_dict.clear();
        Prefs::SetString("dil", stored);
        Diller::DilDosyasiAl();
        EXPECT_EQ(Diller::language, Language::French);
        EXPECT_EQ(Diller::language_code, "fr");
        EXPECT_EQ(Diller::ui_dict.at("evet"), "Oui") << "the files are read all the same";
        EXPECT_EQ(LogTexts(), Lines{std::string("dil: stored language \"") + stored +
                                    "\" is unknown; using the device language"});
        EXPECT_EQ(Prefs::GetString("dil"), stored) << "left for the flag control to overwrite";
    }
    // A number under that key is no language name either.
    Prefs::SetInt("dil", 3);
    Diller::DilDosyasiAl();
    EXPECT_EQ(Diller::language, Language::French);
}

TEST_F(Languages, MissingFilesAreLoggedByKindAndTheLastFileOfThatKindStaysInUse) {
    CopyLanguageFiles({"tr"});
    Write("DilDosyalari/en_animals.xml", File("<aslan>Lion</aslan>"));
    Application::systemLanguage("Turkish");
    YapbozTur::yapbozTuru = YapbozTurleri::Hayvanlar;
    Diller::DilDosyasiAl();
    // Serves as the baseline: the log is not cleared afterwards, so an empty one here means that
    // the three messages below come from the English load alone.
    ASSERT_EQ(LogTexts(), Lines{});

    Prefs::SetString("dil", "English");
    // The language becomes English although three of its files are missing. The animals document
    // is replaced, so "aslan" gives "Lion", while the interface document is still the Turkish one
    // and the dictionary rebuilt from it gives "Evet".
    Diller::DilDosyasiAl();
    EXPECT_EQ(LogTexts(), (Lines{
                              "Meslek Dil dosyası bulunamadı\nDilDosyalari/en_professions: no such resource",
                              "Meyve Ve Sebze Dil dosyası bulunamadı\nDilDosyalari/en_fruits: no such resource",
                              "UI Dil dosyası bulunamadı\nDilDosyalari/en_ui: no such resource",
                          }));
    EXPECT_EQ(Diller::yapboz_dict.at("aslan"), "Lion");
    EXPECT_EQ(Diller::ui_dict.at("evet"), "Evet") << "the Turkish interface file read last";
    EXPECT_EQ(Diller::language, Language::English);
}

TEST_F(Languages, AFileThatIsNotWellFormedIsLoggedAndEmptiesItsDocument) {
    WriteTurkishFiles();
    Application::systemLanguage("Turkish");
    Diller::DilDosyasiAl();
    ASSERT_EQ(Diller::ui_dict.at("evet"), "Evet");

    // The reported byte counts from zero: the two opening tags take 12 and 6 bytes, the evet tag 6
    // and its text 4, so the closing tag starts at 28 and its name, which does not match evet, at
    // 30. Changing this text moves the number in the expected message.
    Write("DilDosyalari/tr_ui.xml", "<DilDosyasi><Grup><evet>Evet</Grup></DilDosyasi>");
    EXPECT_THROW(Diller::DilDosyasiAl(), std::runtime_error) << "an empty document has no root to build from";
    // The file is there: the log names it and what is wrong, not a missing file.
    EXPECT_EQ(LogTexts(), Lines{"the interface language file DilDosyalari/tr_ui.xml is broken: Start-end tags mismatch at byte 30"});
    EXPECT_TRUE(Diller::ui_dict.empty()) << "the new dictionary is in place before the failure";
    EXPECT_FALSE(Diller::language_doc_ui.root());
}

TEST_F(Languages, AFileNestedTooDeepIsLoggedLikeAnyBadFileAndTheGameGoesOn) {
    WriteTurkishFiles();
    Application::systemLanguage("Turkish");
    // With animals chosen, no dictionary is built from the fruits document. That is why the load
    // below ends without an exception even though that document loses its root.
    YapbozTur::yapbozTuru = YapbozTurleri::Hayvanlar;
    Diller::DilDosyasiAl();
    ASSERT_EQ(Diller::yapboz_dict.at("aslan"), "Aslan");
    Log::Clear();

    // Deep enough to overflow the stack of any reader that walks it by recursion.
    std::string open, close;
    // Every opened element is closed again, so the file is well formed and its depth is the only
    // reason to refuse it.
    for (int i = 0; i < 60000; ++i) {
        open += "<d>";
        close += "</d>";
    }
    Write("DilDosyalari/tr_fruits.xml", File("<elma>" + open + "Elma" + close + "</elma>"));
    Diller::DilDosyasiAl();
    ASSERT_EQ(LogTexts().size(), 1u);
    // Searching backwards from position 0 can match only at the very start, so this checks the
    // beginning of the message and leaves the rest to the next line.
    EXPECT_EQ(LogTexts()[0].rfind("the fruits language file DilDosyalari/tr_fruits.xml is broken: ", 0), 0u) << LogTexts()[0];
    EXPECT_NE(LogTexts()[0].find("nested deeper than 256"), std::string::npos) << LogTexts()[0];
    EXPECT_FALSE(Diller::language_doc_fruits.root());
    EXPECT_EQ(Diller::yapboz_dict.at("aslan"), "Aslan") << "the animals in use are untouched";
    EXPECT_EQ(Diller::ui_dict.at("evet"), "Evet");
}

TEST_F(Languages, WithoutAnyFileEveryKindIsLoggedAndCreationEndsWithTheError) {
    Application::systemLanguage("German");
    Diller* d = BuildManager(engine, false);
    EXPECT_EQ(LogTexts(), (Lines{
                              "Animals Dil dosyası bulunamadı\nDilDosyalari/de_animals: no such resource",
                              "Meslek Dil dosyası bulunamadı\nDilDosyalari/de_professions: no such resource",
                              "Meyve Ve Sebze Dil dosyası bulunamadı\nDilDosyalari/de_fruits: no such resource",
                              "UI Dil dosyası bulunamadı\nDilDosyalari/de_ui: no such resource",
                              "Diller.Awake: XmlToDict: the document has no root element",
                          }));
    // The flag stays false when the load fails, whereas a load that succeeds sets it. The language
    // is chosen before any file is opened, so it is German all the same.
    EXPECT_FALSE(d->dilDosyasiAlindi);
    EXPECT_EQ(Diller::language, Language::German);
}

TEST_F(Languages, TheFigureDictionaryFollowsTheCategoryAndOtherCategoriesKeepIt) {
    CopyLanguageFiles({"tr", "en"});
    Application::systemLanguage("Turkish");
    struct Row {
        YapbozTurleri category;
        const char* present;  // a figure the dictionary holds afterwards, with its Turkish name
        const char* value;
        const char* absent;   // and one it does not
    };
    // The order matters. The last three categories have no figure file of their own and keep the
    // dictionary in use, so they find "elma" only because the fruits row comes just before them.
    const Row rows[] = {
        {YapbozTurleri::Hayvanlar, "aslan", "Aslan", "doktor"},
        {YapbozTurleri::Meslekler, "doktor", "Doktor", "aslan"},
        {YapbozTurleri::MeyvelerVeSebzeler, "elma", "Elma", "doktor"},
        {YapbozTurleri::Masallar, "elma", "Elma", "aslan"},
        {YapbozTurleri::None, "elma", "Elma", "aslan"},
        {YapbozTurleri::Dinozorlar, "elma", "Elma", "doktor"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(yapboz::Name(r.category));
        YapbozTur::yapbozTuru = r.category;
        Diller::DilDosyasiAl();
        EXPECT_EQ(Diller::yapboz_dict.at(r.present), r.value);
        EXPECT_EQ(Diller::yapboz_dict.count(r.absent), 0u);
    }
    // Only the interface dictionary follows a language change under such a category.
    Prefs::SetString("dil", "English");
    YapbozTur::yapbozTuru = YapbozTurleri::Masallar;
    Diller::DilDosyasiAl();
    EXPECT_EQ(Diller::ui_dict.at("evet"), "Yes");
    EXPECT_EQ(Diller::yapboz_dict.at("elma"), "Elma");
}

// The entry rules, read from a file as the game reads it.
TEST_F(Languages, EntriesAreTheGroupsNodesWithTheirWholeText) {
    WriteTurkishFiles();
    Application::systemLanguage("Turkish");
    YapbozTur::yapbozTuru = YapbozTurleri::Hayvanlar;
    struct Row {
        const char* name;
        std::string bytes;
        Sozluk expected;
    };
    // Whole dictionaries are compared, so an unexpected extra entry such as "#text" fails a row
    // too. Where a comment is taken as the group, the result is an empty dictionary without an
    // error, unlike a root that has no child at all.
    const Row rows[] = {
        {"spaces around the text are kept", File("<k> x </k>"), {{"k", " x "}}},
        {"text of child elements joins in order", File("<k>a<b>c</b></k>"), {{"k", "ac"}}},
        {"only white space is the empty text", File("<k>  \n\t </k><m/>"), {{"k", ""}, {"m", ""}}},
        {"line breaks inside a text are kept", File("<k>bir\n  iki</k>"), {{"k", "bir\n  iki"}}},
        {"entities and character data are decoded", File("<k>&lt;a &amp; b&gt; &#x130;<![CDATA[<c>]]></k>"),
         {{"k", "<a & b> İ<c>"}}},
        {"indentation between entries is no entry", File("\n    <a>1</a>\n    <b>2</b>\n  "), {{"a", "1"}, {"b", "2"}}},
        {"children of the root after the first are never read",
         "<r><g><a>1</a></g><g2><b>2</b></g2><a>3</a></r>", {{"a", "1"}}},
        {"the root and group may have any name", "<x><y><a>1</a></y></x>", {{"a", "1"}}},
        {"other nodes in the group count as entries", File("söz<!--not-->\n<a>1</a>"),
         {{"#text", "söz"}, {"#comment", "not"}, {"a", "1"}}},
        {"a comment first in the root is the group", "<r><!--c--><g><a>1</a></g></r>", {}},
        {"the encoding comes from the byte-order mark",
         Utf16le(u"\uFEFF<r><g><a>\u0131</a></g></r>"),
         {{"a", "ı"}}},
        {"or from the declaration",
         "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><r><g><a>\xFC</a></g></r>", {{"a", "ü"}}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Write("DilDosyalari/tr_animals.xml", r.bytes);
        Diller::DilDosyasiAl();
        EXPECT_EQ(Diller::yapboz_dict, r.expected);
    }
    EXPECT_EQ(LogTexts(), Lines{});
}

TEST_F(Languages, ARepeatedKeyEndsTheBuildingWithTheEntriesBeforeIt) {
    WriteTurkishFiles();
    Application::systemLanguage("Turkish");
    // Puts "Evet" into the interface dictionary. The file is changed to "Tamam" afterwards, so
    // still finding "Evet" at the end proves that the second load stopped before building the
    // interface texts.
    Diller::DilDosyasiAl();
    YapbozTur::yapbozTuru = YapbozTurleri::Hayvanlar;
    Write("DilDosyalari/tr_animals.xml", File("<a>1</a><b>2</b><a>3</a><c>4</c>"));
    Write("DilDosyalari/tr_ui.xml", File("<evet>Tamam</evet>"));
    try {
        Diller::DilDosyasiAl();
        ADD_FAILURE() << "a repeated key is an error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "XmlToDict: the key a appears twice");
    }
    EXPECT_EQ(Diller::yapboz_dict, (Sozluk{{"a", "1"}, {"b", "2"}}));
    EXPECT_EQ(Diller::ui_dict.at("evet"), "Evet") << "the error ends the load before the interface texts";
}

TEST_F(Languages, ADocumentNeverReadOrWithoutGroupGivesAnEmptyDictionaryAndAnError) {
    // The old entry shows that the dictionary is emptied before the error is thrown. The first
    // case relies on no earlier load having filled the fruits document, which is static.
    Sozluk dict{{"eski", "x"}};
    EXPECT_THROW(Diller::XmlToDict(Diller::language_doc_fruits, dict), std::runtime_error);
    EXPECT_TRUE(dict.empty());

    engine::XmlDocument empty_root;
    ASSERT_TRUE(empty_root.Load("<r/>"));
    dict = {{"eski", "x"}};
    EXPECT_THROW(Diller::XmlToDict(empty_root, dict), std::runtime_error);
    EXPECT_TRUE(dict.empty());
}

TEST_F(Languages, EveryHandlerHearsTheChangeEvenAfterOneFails) {
    CopyLanguageFiles({"tr"});
    Application::systemLanguage("Turkish");
    Diller* d = BuildManager(engine, false);
    Lines calls;
    Diller::SubscribeDilCahnged([&] {
        calls.push_back("first");
        throw std::runtime_error("broken label");
    });
    // Only this handle is kept, since this is the one handler removed singly. The others keep
    // their order after it has gone.
    auto second = Diller::SubscribeDilCahnged([&] { calls.push_back("second"); });
    Diller::SubscribeDilCahnged([&] { calls.push_back("third"); });
    d->OnLanguageCahnged();
    EXPECT_EQ(calls, (Lines{"first", "second", "third"}));

    calls.clear();
    Diller::UnsubscribeDilCahnged(second);
    d->OnLanguageCahnged();
    EXPECT_EQ(calls, (Lines{"first", "third"}));

    // Drops the remaining handlers. They refer to the local list of calls, so one that outlived
    // this test would write to a list that no longer exists.
    yapboz::ResetLanguageState();
    d->OnLanguageCahnged();  // nobody listens: nothing happens
    EXPECT_EQ(LogTexts(), Lines{});
}

TEST_F(Languages, DeleteDilPrefMakesEveryCreationUseTheDeviceLanguageAgain) {
    CopyLanguageFiles({"tr", "in", "ru"});
    Application::systemLanguage("Russian");
    for (int creation = 0; creation < 2; ++creation) {
        SCOPED_TRACE(creation);
        // Stored anew in each pass, because the creation deletes it. The Hindi files are copied
        // too, so a manager that still obeyed the stored name would load them and fail the check
        // for Russian.
        Prefs::SetString("dil", "Hindi");
        BuildManager(engine, true);
        EXPECT_FALSE(Prefs::HasKey("dil"));
        EXPECT_EQ(Diller::language, Language::Russian);
        engine.Frame(1.0f / 60);
    }
}

TEST_F(Languages, AManagerMarkedAsLoadedInTheSceneDoesNotLoadAtCreation) {
    CopyLanguageFiles({"tr"});
    Application::systemLanguage("Turkish");
    BuildManager(engine, false, true);
    // The code is still empty, so not even the choice of language was made: the flag skips the
    // whole load.
    EXPECT_EQ(Diller::language_code, "");
    EXPECT_TRUE(Diller::ui_dict.empty());
}

TEST_F(Languages, TheFirstManagerSurvivesLoadsAndACopyReadsTheFilesAgainBeforeItGoes) {
    CopyLanguageFiles({"tr", "en"});
    Application::systemLanguage("Turkish");
    // Each load of this scene builds a manager, so coming back to it creates a second one beside
    // the survivor. The dictionaries are static, which is why the texts the copy reads remain
    // after it has gone.
    engine.RegisterScene("anasayfa", [] {
        Object* o = Object::Create("language_object");
        o->tag(Diller::kTag);
        o->AddComponent<Diller>();
    });
    engine.RegisterScene("kedi", [] {});
    engine.LoadFirstScene("anasayfa");
    Diller* first = Diller::instance.get();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->dilDosyasiAlindi);

    SceneManager::LoadSceneAsync("kedi");
    engine.Frame(1.0f / 60);
    ASSERT_EQ(Diller::instance.get(), first) << "survives the load";

    Prefs::SetString("dil", "English");  // the copy reads the files of the language now chosen
    SceneManager::LoadSceneAsync("anasayfa");
    engine.Frame(1.0f / 60);
    EXPECT_EQ(Diller::ui_dict.at("evet"), "Yes");
    EXPECT_EQ(Diller::instance.get(), first);
    EXPECT_EQ(engine.FindAllWithTag(Diller::kTag).size(), 1u) << "the copy has gone at the end of the frame";
}
