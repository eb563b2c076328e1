/*
 * Drives Sesler through real scene loads and compares its static voice list with the clip files
 * that lie on disk. The fixture writes small WAV files, registers scenes whose main camera does or
 * does not carry a puzzle name, and puts Sesler on an object that survives scene changes. A test
 * sets the static language and category, loads a scene and reads the list back through Entries.
 * The order matters: a load is expected to use the language and category in force at that moment,
 * and changing them later does not touch the list by itself.
 */
#include "game/language/Sesler.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"
#include "game/common/YapbozAdiKaynagi.h"
#include "game/language/Diller.h"
#include "tests/game/language/LanguageFixture.h"

using namespace engine;
using yapboz::Diller;
using yapboz::Language;
using yapboz::Sesler;
using yapboz::YapbozTur;
using yapboz::YapbozTurleri;
using Lines = std::vector<std::string>;

namespace {

// Stands in for the puzzle's completion controller on the main camera.
class FakePuzzle : public Component, public yapboz::YapbozAdiKaynagi {
public:
    std::string yapbozAdi;
    std::string YapbozAdi() const override { return yapbozAdi; }
};

// Returns the object so that a figure's scene can add its puzzle name to the same camera; the
// other scenes ignore the result.
Object* AddMainCamera() {
    Object* cam = Object::Create("Main Camera");
    cam->tag("MainCamera");
    cam->AddComponent<Camera>();
    return cam;
}

class Voices : public languagetest::LanguageTest {
protected:
    void SetUp() override {
        // The base set-up comes first because the WriteClip calls below need root. With root still
        // empty they would write into the working directory.
        LanguageTest::SetUp();
        engine.RegisterScene("anasayfa", [] {
            AddMainCamera();
            Object* holder = Object::Create("language_object");
            holder->AddComponent<Sesler>();
            DontDestroyOnLoad(holder);  // as the language manager arranges for its object
        });
        engine.RegisterScene("hayvanlaranasayfa", [] { AddMainCamera(); });
        // Puzzle scenes named after their figure.
        for (const char* figure : {"aslan", "kedi", "doktor"})
            engine.RegisterScene(figure, [figure] { AddMainCamera()->AddComponent<FakePuzzle>()->yapbozAdi = figure; });
        engine.RegisterScene("bos_yapboz", [] { AddMainCamera(); });  // no completion controller
        engine.RegisterScene("kamerasiz", [] {});
        // Only these two languages get files, and doktor below exists in Turkish alone, so the
        // tests can also ask for voices that are missing.
        for (const char* dil : {"Turkish", "English"}) {
            for (const char* word : {"boyledevamet", "mukemmel", "cokiyigidiyorsun"})
                WriteClip(std::string("Sesler/") + dil + "/Tebrikler/" + word);
            WriteClip(std::string("Sesler/") + dil + "/Hayvanlar/aslan");
            WriteClip(std::string("Sesler/") + dil + "/Hayvanlar/kedi");
        }
        WriteClip("Sesler/Turkish/Meslekler/doktor");
    }

    // The switch completes in the first frame. Without the second, PlayersOnHolder could still
    // count the players of the puzzle before.
    void Load(const std::string& scene) {
        SceneManager::LoadSceneAsync(scene);
        engine.Frame(1.0f / 60);
        engine.Frame(1.0f / 60);  // the last load's players have gone by now
    }

    // Each entry as "name=resource path of its clip" ("none" without a clip).
    static Lines Entries() {
        Lines out;
        for (const auto& e : Sesler::ses_dosyalari) {
            AudioSource* player = e.ses_dosyasi.get();
            // "gone" marks an entry whose player was destroyed, as opposed to "none" for a living
            // player without a clip, so a failed comparison tells the two apart.
            std::string path = "gone";
            if (player) path = player->clip ? RelativeClip(player->clip->file) : "none";
            out.push_back(e.ses_adi + "=" + path);
        }
        return out;
    }
    static std::string RelativeClip(const std::string& file) {
        // Turns <root>/Sesler/Turkish/Hayvanlar/aslan.wav into Sesler/Turkish/Hayvanlar/aslan,
        // with forward slashes on every platform, so expectations do not depend on the temporary
        // folder.
        auto p = std::filesystem::path(file).lexically_relative(Resources::root());
        return p.replace_extension().generic_string();
    }
    // Gives 0 while no holder is set, so a missing holder shows up as a wrong count and not as a
    // crash.
    static std::size_t PlayersOnHolder() {
        return Sesler::language_object ? Sesler::language_object->GetComponents<AudioSource>().size() : 0;
    }
};

}  // namespace

// The base set-up left the category at None, so the list ends after the three praise words. No
// frame runs before the checks: the entries have to be there when LoadFirstScene returns.
TEST_F(Voices, StartUpOnThePageSceneLoadsThePraiseWordsOnly) {
    Diller::language = Language::Turkish;
    engine.LoadFirstScene("anasayfa");
    EXPECT_EQ(Entries(), (Lines{"boyledevamet=Sesler/Turkish/Tebrikler/boyledevamet",
                                "mukemmel=Sesler/Turkish/Tebrikler/mukemmel",
                                "cokiyigidiyorsun=Sesler/Turkish/Tebrikler/cokiyigidiyorsun"}));
    EXPECT_EQ(Sesler::language_object.get(), engine.Find("language_object"));
    EXPECT_FALSE(Sesler::ses_dosyalari[0].ses_dosyasi->isPlaying()) << "the completion sequence plays them";
}

TEST_F(Voices, APuzzleSceneAddsItsFigureFromTheLanguageAndCategoryFolders) {
    struct Row {
        Language language;
        YapbozTurleri category;
        const char* scene;
        Lines expected;
    };
    // The rows run in one engine on one holder, so each also checks that nothing of the row before
    // is left: the player count is 4 for the first five rows and drops to 3 for the last, which
    // has no figure.
    const Row rows[] = {
        {Language::Turkish, YapbozTurleri::Hayvanlar, "aslan",
         {"boyledevamet=Sesler/Turkish/Tebrikler/boyledevamet", "mukemmel=Sesler/Turkish/Tebrikler/mukemmel",
          "cokiyigidiyorsun=Sesler/Turkish/Tebrikler/cokiyigidiyorsun", "aslan=Sesler/Turkish/Hayvanlar/aslan"}},
        {Language::English, YapbozTurleri::Hayvanlar, "kedi",
         {"boyledevamet=Sesler/English/Tebrikler/boyledevamet", "mukemmel=Sesler/English/Tebrikler/mukemmel",
          "cokiyigidiyorsun=Sesler/English/Tebrikler/cokiyigidiyorsun", "kedi=Sesler/English/Hayvanlar/kedi"}},
        {Language::Turkish, YapbozTurleri::Meslekler, "doktor",
         {"boyledevamet=Sesler/Turkish/Tebrikler/boyledevamet", "mukemmel=Sesler/Turkish/Tebrikler/mukemmel",
          "cokiyigidiyorsun=Sesler/Turkish/Tebrikler/cokiyigidiyorsun", "doktor=Sesler/Turkish/Meslekler/doktor"}},
        // No voices recorded in Hindi: every entry is there, silent.
        {Language::Hindi, YapbozTurleri::Meslekler, "doktor",
         {"boyledevamet=none", "mukemmel=none", "cokiyigidiyorsun=none", "doktor=none"}},
        // The category names the folder, whatever the figure.
        {Language::Turkish, YapbozTurleri::Meslekler, "aslan",
         {"boyledevamet=Sesler/Turkish/Tebrikler/boyledevamet", "mukemmel=Sesler/Turkish/Tebrikler/mukemmel",
          "cokiyigidiyorsun=Sesler/Turkish/Tebrikler/cokiyigidiyorsun", "aslan=none"}},
        // Without a category only the praise words.
        {Language::English, YapbozTurleri::None, "kedi",
         {"boyledevamet=Sesler/English/Tebrikler/boyledevamet", "mukemmel=Sesler/English/Tebrikler/mukemmel",
          "cokiyigidiyorsun=Sesler/English/Tebrikler/cokiyigidiyorsun"}},
    };
    engine.LoadFirstScene("anasayfa");
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.scene) + " in " + yapboz::Name(r.language));
        Diller::language = r.language;
        YapbozTur::yapbozTuru = r.category;
        Load(r.scene);
        EXPECT_EQ(Entries(), r.expected);
        EXPECT_EQ(PlayersOnHolder(), r.expected.size()) << "the previous puzzle's players are gone";
    }
}

TEST_F(Voices, WithoutACompletionControllerTheFigureEntryHasTheEmptyName) {
    // The path then ends with the folder's slash, which finds a clip named only by its extension.
    WriteClip("Sesler/Turkish/Hayvanlar/");
    Diller::language = Language::Turkish;
    engine.LoadFirstScene("anasayfa");
    YapbozTur::yapbozTuru = YapbozTurleri::Hayvanlar;
    Load("bos_yapboz");
    // An ASSERT, because back() on an empty list would be undefined behaviour.
    ASSERT_EQ(Sesler::ses_dosyalari.size(), 4u);
    // RelativeClip leaves ".wav" in place here: std::filesystem takes a file name whose only dot
    // comes first as having no extension, so there is nothing to strip.
    EXPECT_EQ(Entries().back(), "=Sesler/Turkish/Hayvanlar/.wav");
}

TEST_F(Voices, TheSecondPuzzleReplacesTheFirstsEntriesAndPlayers) {
    Diller::language = Language::Turkish;
    YapbozTur::yapbozTuru = YapbozTurleri::Hayvanlar;
    engine.LoadFirstScene("anasayfa");
    Load("aslan");
    // A Ref turns false once its object is destroyed. This copy outlives the list entry, so it can
    // tell a destroyed player from one that was merely dropped from the list.
    const Ref<AudioSource> firstFigure = Sesler::ses_dosyalari.back().ses_dosyasi;
    ASSERT_TRUE(firstFigure);
    Load("kedi");
    EXPECT_FALSE(firstFigure) << "destroyed with the first puzzle's players";
    EXPECT_EQ(Entries().back(), "kedi=Sesler/Turkish/Hayvanlar/kedi");
    EXPECT_EQ(Sesler::ses_dosyalari.size(), 4u);
    EXPECT_EQ(PlayersOnHolder(), 4u);
}

TEST_F(Voices, APageSceneChangesNothingAndTheNextPuzzleSpeaksTheNewLanguage) {
    Diller::language = Language::Turkish;
    YapbozTur::yapbozTuru = YapbozTurleri::Hayvanlar;
    engine.LoadFirstScene("anasayfa");
    Load("aslan");
    const Lines turkish = Entries();
    Diller::language = Language::English;  // picked on the home page
    // The language is already English at this load, so an unchanged list shows that a category
    // page does not rebuild it. The next load of aslan does, although the figure is the same as
    // before.
    Load("hayvanlaranasayfa");
    EXPECT_EQ(Entries(), turkish);
    Load("aslan");
    EXPECT_EQ(Entries().back(), "aslan=Sesler/English/Hayvanlar/aslan");
}

TEST_F(Voices, ASceneWithoutMainCameraIsAnErrorThatChangesNothing) {
    Diller::language = Language::Turkish;
    YapbozTur::yapbozTuru = YapbozTurleri::Hayvanlar;
    engine.LoadFirstScene("anasayfa");
    Load("aslan");
    const Lines before = Entries();
    // Drops the messages of the earlier loads, so the comparison below accepts exactly one line,
    // the one about the missing camera.
    Log::Clear();
    Load("kamerasiz");
    EXPECT_EQ(Entries(), before);
    EXPECT_EQ(LogTexts(), Lines{"Sesler.sequence: the scene has no main camera"});
}

TEST_F(Voices, OnlyTheFirstLoaderTakesOverAndHoldsThePlayers) {
    Diller::language = Language::Turkish;
    engine.LoadFirstScene("anasayfa");
    Object* first = engine.Find("language_object");
    Object* other = Object::Create("another");
    // The second component must leave the static holder and list alone: no player appears on its
    // own object, and the list stays at 3 entries instead of growing.
    other->AddComponent<Sesler>();
    EXPECT_EQ(Sesler::language_object.get(), first);
    EXPECT_TRUE(other->GetComponents<AudioSource>().empty());
    EXPECT_EQ(Sesler::ses_dosyalari.size(), 3u);
}

TEST_F(Voices, AVoiceWhoseHeaderClaimsHoursIsLoggedAndHasNoLengthToWaitFor) {
    // One second of sound whose header says it plays at 1 Hz: 8000 seconds, if believed.
    audiotest::WriteWav(root / "Sesler/Turkish/Tebrikler/mukemmel.wav", {1, 1, 8, 8000, 0.0});
    // 56000 samples at 800 Hz make 70 seconds. Both files replace clips from SetUp. The
    // half-second clips beside them still load, so the accepted length ends somewhere between 0.5
    // and 70 seconds.
    audiotest::WriteWav(root / "Sesler/Turkish/Hayvanlar/aslan.wav", {800, 1, 8, 800 * 70, 0.0});
    Diller::language = Language::Turkish;
    YapbozTur::yapbozTuru = YapbozTurleri::Hayvanlar;
    engine.LoadFirstScene("anasayfa");
    Load("aslan");
    // A refused clip costs only the sound: its entry keeps its name and its place in the list.
    EXPECT_EQ(Entries(), (Lines{"boyledevamet=Sesler/Turkish/Tebrikler/boyledevamet", "mukemmel=none",
                                "cokiyigidiyorsun=Sesler/Turkish/Tebrikler/cokiyigidiyorsun", "aslan=none"}));
    EXPECT_TRUE(Log::Contains("Sesler/Turkish/Tebrikler/mukemmel.wav claims 8000"));
    EXPECT_TRUE(Log::Contains("Sesler/Turkish/Hayvanlar/aslan.wav claims 70"));
}
