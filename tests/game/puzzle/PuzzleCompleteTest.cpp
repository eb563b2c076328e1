#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <optional>
#include <utility>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "game/language/Diller.h"
#include "game/language/LanguageObjects.h"
#include "game/language/Sesler.h"
#include "game/puzzle/Balon.h"
#include "game/puzzle/ElCikmasi.h"
#include "game/puzzle/OnMouseAdding.h"
#include "game/puzzle/PuzzleComplete.h"
#include "game/puzzle/RandomGravity.h"
#include "game/stars/YildizCanvas.h"
#include "game/stars/YildizMovement.h"
#include "tests/game/stars/RewardFixture.h"

using namespace engine;
using namespace yapboz;

namespace {

// In the order PuzzleComplete keeps its praise voices. Build lists the same voices in another
// order, so a match by index shows that they were looked up by name.
const char* const kPraise[] = {"cokiyigidiyorsun", "boyledevamet", "mukemmel"};

// Clip lengths of one puzzle; none means a player without a clip.
struct Sounds {
    double applause = 2.0;
    double praise = 1.0;  // all three praise words
    std::optional<double> call = 1.5;
    double name = 0.8;
};

// A small puzzle scene with everything the completion sequence expects: the camera with its
// controller and PuzzleComplete, three pieces, the hidden figure and name label, sound players,
// fourteen spawn points at (n, -5), three balloon templates, the hidden counter and end canvases,
// and the hand. The voices of the language are filled in as the voice loader would.
class PuzzleCompleteTest : public rewardtest::RewardTest {
protected:
    void SetUp() override {
        RewardTest::SetUp();
        ResetLanguageState();
        Diller::language = Language::Turkish;
        Diller::yapboz_dict = {{"aslan", "Aslan"}};
        for (int k = 0; k < 3; ++k)
            e->RegisterTemplate("T/balon_" + std::to_string(k), [k] {
                Object* b = Object::Create("balon_" + std::to_string(k));
                // Hidden from the start, as the sequence shows each copy itself.
                b->SetActive(false);
                auto* sr = b->AddComponent<SpriteRenderer>();
                sr->sprite = Sprite::Make(std::make_shared<Image>(Image::blank(50, 80)), 100);
                b->AddComponent<Balon>()->yildizlar = {LoadTemplate("T/star")};
                b->AddComponent<RandomGravity>();
                return b;
            });
        e->RegisterTemplate("T/star", [] {
            Object* s = Object::Create("star");
            s->AddComponent<YildizMovement>()->hiz = 50;
            return s;
        });
        e->RegisterScene("puzzle", [this] { Build(); });
        MainCameraComponents::yildizTargetPos = {0, 7, 0};
    }
    void TearDown() override {
        ResetLanguageState();
        RewardTest::TearDown();
    }

    // Runs on each load of the scene and points controller and pc at the new camera's components,
    // so after Reopen they no longer refer to the closed scene.
    void Build() {
        Object* cam = Object::Create("Main Camera");
        cam->tag("MainCamera");
        cam->AddComponent<Camera>()->orthographicSize = 7.5f;
        controller = cam->AddComponent<MainCameraComponents>();
        pc = cam->AddComponent<PuzzleComplete>();
        pc->yapbozAdi = figure;
        pc->hayvan_buyume_siniri = 1.5f;
        pc->balon_kalma_suresi = 2;
        for (int k = 0; k < 3; ++k) pc->balonlar.push_back(LoadTemplate("T/balon_" + std::to_string(k)));

        for (int i = 0; i < 3; ++i) {
            Object* p = Object::Create("parca (" + std::to_string(i + 1) + ")");
            p->tag("parca");
            p->AddComponent<SpriteRenderer>();
            pc->parcalar.push_back(p);
        }
        Object* figureObject = Object::Create("Hayvan_Butun");
        // 300 x 200 pixels at 100 per unit make a figure of 3 x 2 units, the size the tap box is
        // later expected to have.
        figureObject->AddComponent<SpriteRenderer>()->sprite = Sprite::Make(std::make_shared<Image>(Image::blank(300, 200)), 100);
        figureObject->SetActive(false);
        pc->hayvan_butun = figureObject;
        pc->hayvan_adi_text = Object::Create("hayvan_adi_text")->AddComponent<RichText>();

        auto player = [](const std::string& name, std::optional<double> seconds) {
            auto* a = Object::Create(name)->AddComponent<AudioSource>();
            if (seconds) a->clip = rewardtest::Clip(*seconds, name);
            return a;
        };
        pc->alkis = player("alkis", sounds.applause);
        pc->hayvan_sesi = player("hayvan_sesi", sounds.call);

        // The x position equals the number in the name, so a balloon's x tells which spawn point
        // it came from.
        for (int n = 1; n <= 14; ++n) Object::Create("pos (" + std::to_string(n) + ")")->transform().position({static_cast<float>(n), -5, 0});

        Object* counter = Object::Create("yildiz_canvas");
        counter->AddComponent<Animator>()->AddScalePulse(YildizCanvas::kBuyumeState, 1.2f, 0.2f);
        counter->AddComponent<YildizCanvas>();
        counter->SetActive(false);
        pc->yildiz_canvas = counter;
        Object* end = Object::Create("ileri_anasayfa_but_canvas");
        end->SetActive(false);
        pc->ileri_button_canvas = end;

        Object* hand = Object::Create("el");
        hand->SetActive(false);
        Object::Create("el_cikmasi")->AddComponent<ElCikmasi>()->el = hand;

        // The voice loader's entries, on a holder of their own.
        Sesler::ses_dosyalari.clear();
        // The voice list is static and outlives a scene, which is why it was emptied first: on a
        // reload each name would otherwise be listed twice, the older entry with a player of the
        // closed scene.
        Object* holder = Object::Create("voices");
        auto voice = [&](const std::string& name, double seconds) {
            auto* a = holder->AddComponent<AudioSource>();
            a->clip = rewardtest::Clip(seconds, name);
            Sesler::ses_dosyalari.push_back({name, a});
        };
        voice("boyledevamet", sounds.praise);
        voice("mukemmel", sounds.praise);
        voice("cokiyigidiyorsun", sounds.praise);
        voice("aslan", sounds.name);
    }

    void Open() {
        e->LoadFirstScene("puzzle");
        e->RunFrames(1);  // Start
    }
    void Reopen() {
        e->LoadSceneAsync("puzzle");
        // One frame more than Open takes, because an asynchronous load only completes as frames
        // run and the new scene still needs its Start.
        e->RunFrames(2);
    }

    // The last piece snaps: the count runs down to 0 as Yapisma lowers it.
    void Solve() {
        controller->ParcaSayisi(2);
        controller->ParcaSayisi(1);
        controller->ParcaSayisi(0);
    }

    // Frames until `done` holds; the game time it took, or none after `limit` seconds.
    std::optional<double> RunUntil(const std::function<bool()>& done, double limit = 60) {
        // The condition is tested before the first frame, so one that already holds returns 0.
        // That still counts as success, since callers check whether there is a value and not
        // whether it is above zero.
        double t0 = Time::time();
        while (Time::time() - t0 < limit) {
            if (done()) return Time::time() - t0;
            e->RunFrames(1);
        }
        return std::nullopt;
    }

    std::vector<Object*> Balloons() const {
        std::vector<Object*> out;
        for (Object* o : e->AllObjects())
            if (o->GetComponent<Balon>() && !o->destroyPending()) out.push_back(o);
        return out;
    }

    // Runs the whole sequence to its end; quick sounds unless the test set its own.
    void FinishSequence() {
        // The default limit of 60 s leaves ample room: 28 balloons at 0.3 s take 8.4 s, and the
        // last one stays 2 s more.
        Solve();
        ASSERT_TRUE(RunUntil([this] { return pc->ileri_button_canvas->activeSelf(); }));
    }

    // Build reads the figure and the sounds, so a test that changes them does so before Open or
    // Reopen.
    std::string figure = "aslan";
    Sounds sounds;
    Ref<MainCameraComponents> controller;
    Ref<PuzzleComplete> pc;
};

TEST_F(PuzzleCompleteTest, ThePraiseIsDrawnOnceAmongTheThreeAndSelectsItsVoiceByIndex) {
    Open();
    std::vector<int> seen(3, 0);
    // The seed is set before the reload because the draw happens at start-up. Fixed seeds make the
    // result repeatable, and with a fair draw 24 of them would miss a given word with a chance of
    // only (2/3)^24, about 0.006 %.
    for (std::uint64_t seed = 1; seed <= 24; ++seed) {
        Random::Seed(seed);
        Reopen();
        ASSERT_EQ(pc->tebrik.size(), 3u);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(pc->tebrik[static_cast<std::size_t>(i)].get(), FindSes(kPraise[i])->ses_dosyasi.get()) << kPraise[i];
        ASSERT_GE(pc->random_tebrik_sesi, 0);
        ASSERT_LE(pc->random_tebrik_sesi, 2);
        ++seen[static_cast<std::size_t>(pc->random_tebrik_sesi)];
        EXPECT_EQ(pc->hayvan_adi_seslendirme.get(), FindSes("aslan")->ses_dosyasi.get());
    }
    for (int n : seen) EXPECT_GT(n, 0);
    // Drawn at start-up only: finishing does not draw again.
    int drawn = pc->random_tebrik_sesi;
    FinishSequence();
    EXPECT_EQ(pc->random_tebrik_sesi, drawn);
}

TEST_F(PuzzleCompleteTest, OnlyTurkishEnglishAndArabicHaveVoicesToSpeak) {
    Open();
    const std::pair<Language, bool> rows[] = {
        {Language::Turkish, true},  {Language::English, true},     {Language::Russian, false},
        {Language::Arabic, true},   {Language::Hindi, false},      {Language::Chinese, false},
        {Language::Portuguese, false}, {Language::Spanish, false}, {Language::German, false},
        {Language::French, false},
    };
    // A new language stops the build here until it has a row.
    static_assert(std::size(rows) == static_cast<std::size_t>(kLanguageCount));
    for (const auto& [language, voiced] : rows) {
        SCOPED_TRACE(Name(language));
        // The language is read when the scene starts, hence the reload. Build lists the voices
        // whatever the language, so the empty results for unvoiced ones come from the language and
        // not from missing entries.
        Diller::language = language;
        Reopen();
        EXPECT_EQ(pc->ceviri_sesi_var, voiced);
        EXPECT_EQ(pc->tebrik.size(), voiced ? 3u : 0u);
        EXPECT_EQ(static_cast<bool>(pc->hayvan_adi_seslendirme), voiced);
    }
}

TEST_F(PuzzleCompleteTest, TheNameLabelShowsTheFigureInTheLanguageAndStaysHiddenUntilTheSequence) {
    Open();
    EXPECT_EQ(pc->hayvan_adi_text->text(), "Aslan");
    // Build leaves the label as it was created, so it is PuzzleComplete that has hidden it by now.
    EXPECT_FALSE(pc->hayvan_adi_text->enabled());
    EXPECT_EQ(PuzzleComplete::yapboz_adi, "aslan");
    EXPECT_FALSE(pc->hayvan_butun->activeSelf());
    EXPECT_FALSE(Log::Contains("Hayvan adı yok"));
}

TEST_F(PuzzleCompleteTest, AFigureWithoutANameIsLoggedAndThePuzzleStillFinishes) {
    figure = "";
    Open();
    EXPECT_TRUE(Log::Contains("Hayvan adı yok"));
    FinishSequence();
    EXPECT_TRUE(pc->Bitti());
}

// A catalogue figure without a name in the language is a fault worth a warning; a family photo
// has none by design, so it is silent about it, shows no name and keeps its praise.
TEST_F(PuzzleCompleteTest, OnlyAFigureThatShouldHaveANameWarnsWithoutOne) {
    const struct {
        const char* figure;
        bool warned;
        const char* label;
    } cases[] = {{"aslan", false, "Aslan"}, {"zurafa", true, ""}, {kNamelessFigure, false, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.figure);
        TearDown();
        figure = c.figure;
        SetUp();
        Open();
        EXPECT_EQ(Log::Contains("no name for"), c.warned);
        EXPECT_EQ(pc->hayvan_adi_text->text(), c.label);
        EXPECT_EQ(pc->tebrik.size(), 3u);
        FinishSequence();
        EXPECT_TRUE(pc->Bitti());
    }
}

// Seconds from the last snap to the star counter showing, step by step: 1 s, then the longer of
// praise and applause (applause alone without voices), then the call (or the growth), then the
// spoken name (voiced languages only).
TEST_F(PuzzleCompleteTest, EachStepWaitsForWhatItPlays) {
    // The speed applies to the length of the scale vector: 0.5 on three axes is about 0.87, so
    // there and back takes about 1.73 s, where a single axis would take 1 s.
    const double growth = 2 * std::sqrt(3.0) * 0.5;  // 1 -> 1.5 and back, as a vector, at 1 per second
    struct Case {
        const char* what;
        Language language;
        Sounds sounds;
        double toCall;    // from the snap to the call (and the label)
        double toCanvas;  // from the snap to the counter
    };
    // In the first row the praise outlasts the applause, so the call comes at 1 + 3.0 = 4.0 s and
    // the counter at 4.0 + 1.5 + 0.8 = 6.3 s. German drops both praise and spoken name, giving 3.0
    // s and 4.5 s. Without a call the growth fills its place: 3.0 + 1.73 + 0.8, about 5.5 s.
    const Case cases[] = {
        {"praise longer than applause", Language::Turkish, {2.0, 3.0, 1.5, 0.8}, 1 + 3.0, 1 + 3.0 + 1.5 + 0.8},
        {"applause longer than praise", Language::English, {2.0, 1.0, 1.5, 0.8}, 1 + 2.0, 1 + 2.0 + 1.5 + 0.8},
        {"no voices in German", Language::German, {2.0, 3.0, 1.5, 0.8}, 1 + 2.0, 1 + 2.0 + 1.5},
        {"no call: the growth is waited for", Language::Arabic, {2.0, 1.0, std::nullopt, 0.8}, 1 + 2.0, 1 + 2.0 + growth + 0.8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Renews the fixture for each row. Sounds and language are set afterwards, because SetUp
        // puts the language back to Turkish; the framework's own TearDown pairs with the last
        // SetUp.
        TearDown();
        SetUp();
        sounds = c.sounds;
        Diller::language = c.language;
        Open();
        Solve();
        double t0 = Time::time();
        auto call = RunUntil([this] { return pc->hayvan_adi_text->enabled(); });
        ASSERT_TRUE(call);
        // A wait ends on a frame boundary and can run slightly over, so the tolerance is given in
        // frames of 1/60 s; the later check has more waits behind it and allows one frame more.
        EXPECT_NEAR(Time::time() - t0, c.toCall, 2.5 / 60);
        EXPECT_EQ(pc->hayvan_sesi->isPlaying(), c.sounds.call.has_value());
        ASSERT_TRUE(RunUntil([this] { return pc->yildiz_canvas->activeSelf(); }));
        EXPECT_NEAR(Time::time() - t0, c.toCanvas, 3.5 / 60);
    }
}

TEST_F(PuzzleCompleteTest, TheFigureGrowsToItsLimitOnceAndShrinksBackToItsOwnScale) {
    sounds.call = std::nullopt;
    Open();
    Solve();
    float peak = 0;
    ASSERT_TRUE(RunUntil([&] {
        // Sampled on each frame until the counter shows. The exact comparison below therefore also
        // fails if a growth step overshoots the limit.
        peak = std::max(peak, pc->hayvan_butun->transform().localScale().x);
        return pc->yildiz_canvas->activeSelf();
    }));
    EXPECT_FLOAT_EQ(peak, 1.5f);
    EXPECT_EQ(pc->hayvan_butun->transform().localScale(), Vec3(1, 1, 1));
}

TEST_F(PuzzleCompleteTest, AFigureAlreadyAtItsLimitDoesNotGrowAndTheSequenceGoesOn) {
    sounds.call = std::nullopt;
    Open();
    // Scale 2 is already past the limit of 1.5, so with no call either, this step takes no time: 1
    // s, the applause of 2.0 s and the name of 0.8 s make 3.8 s.
    pc->hayvan_butun->transform().localScale({2, 2, 2});
    Solve();
    double t0 = Time::time();
    ASSERT_TRUE(RunUntil([this] { return pc->yildiz_canvas->activeSelf(); }));
    EXPECT_NEAR(Time::time() - t0, 1 + 2.0 + 0.8, 3.5 / 60);
    EXPECT_EQ(pc->hayvan_butun->transform().localScale(), Vec3(2, 2, 2));
}

TEST_F(PuzzleCompleteTest, OnlyTheCountZeroFinishesThePuzzleAndOnlyOnce) {
    Open();
    controller->ParcaSayisi(2);
    controller->ParcaSayisi(1);
    EXPECT_FALSE(pc->Bitti());
    controller->ParcaSayisi(0);
    EXPECT_TRUE(pc->Bitti());
    // With nobody left listening, a later count of 0 cannot start the sequence a second time.
    EXPECT_FALSE(controller->ParcaSayisiEvent.HasSubscribers());
    e->RunFrames(1);
    // A reference tests false once its object is destroyed, which takes the frame run above.
    for (const auto& p : pc->parcalar) EXPECT_FALSE(p);  // replaced by the whole figure
    EXPECT_TRUE(pc->hayvan_butun->activeSelf());
}

TEST_F(PuzzleCompleteTest, TwentyEightBalloonsRiseAtTheSpawnPointsInOrderOneEveryIntervalTakingTemplatesInTurn) {
    Open();
    Solve();
    // Time, position and name are copied when a balloon is first seen, because the balloons are
    // gone by the time they are checked.
    struct Seen {
        Ref<Object> balloon;
        double at;
        float x;
        std::string kind;
    };
    std::vector<Seen> seen;
    ASSERT_TRUE(RunUntil([&] {
        for (Object* b : Balloons()) {
            bool known = std::any_of(seen.begin(), seen.end(), [b](const Seen& s) { return s.balloon == b; });
            if (!known) seen.push_back({b, Time::time(), b->transform().position().x, b->name()});
        }
        return pc->ileri_button_canvas->activeSelf();
    }));

    // Numbers of the spawn points, which are also their x positions. The list is used twice for 28
    // balloons: for k = 15 it gives order[1], so x = 7, and template 15 % 3 = 0.
    const int order[] = {1, 7, 9, 6, 3, 8, 2, 12, 5, 4, 13, 10, 11, 14};
    ASSERT_EQ(seen.size(), 28u);
    for (std::size_t k = 0; k < seen.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_FLOAT_EQ(seen[k].x, static_cast<float>(order[k % 14]));
        EXPECT_EQ(seen[k].kind, "balon_" + std::to_string(k % 3));
        if (k > 0) {
            EXPECT_NEAR(seen[k].at - seen[k - 1].at, 0.3, 1.5 / 60);
        }
    }
    // The last balloon, k = 27, took template 0, so the index has moved on to 1.
    EXPECT_EQ(pc->BalonIndexer(), 28 % 3);
    // The last one has stayed the stay time, then every balloon has gone.
    EXPECT_NEAR(Time::time() - seen.back().at, 0.3 + 2.0, 2.5 / 60);
    EXPECT_TRUE(Balloons().empty());
}

TEST_F(PuzzleCompleteTest, BalonIndexerWrapsToZeroPastTheLastTemplateAndIsNotResetByTheBalloons) {
    Open();
    struct Case {
        int set, got;
    };
    // Past the end the index becomes 0 and not the remainder: 7 gives 0, although 7 % 3 is 1.
    for (Case c : {Case{0, 0}, Case{2, 2}, Case{3, 0}, Case{7, 0}}) {
        pc->BalonIndexer(c.set);
        EXPECT_EQ(pc->BalonIndexer(), c.got) << c.set;
    }
    // The first balloon has to take template 2; a sequence that reset the index would start with
    // balon_0.
    pc->BalonIndexer(2);
    Solve();
    ASSERT_TRUE(RunUntil([this] { return !Balloons().empty(); }));
    EXPECT_EQ(Balloons()[0]->name(), "balon_2");
}

TEST_F(PuzzleCompleteTest, APoppedBalloonNeverComesBackAndLeftoversGoWithoutStars) {
    Open();
    Solve();
    ASSERT_TRUE(RunUntil([this] { return !Balloons().empty(); }));
    Ref<Object> first = Balloons()[0];
    e->RunFrames(1);  // it starts (body and tap box) before it can be tapped
    Tap(first.get());
    EXPECT_FALSE(first);

    // Balloons are removed together at the end, so with one of the 28 popped at most 27 are ever
    // present; a popped one coming back would make it 28.
    std::size_t most = 0;
    ASSERT_TRUE(RunUntil([&] {
        most = std::max(most, Balloons().size());
        return pc->ileri_button_canvas->activeSelf();
    }));
    EXPECT_EQ(most, 27u);
    ASSERT_TRUE(RunUntil([] { return PlayerStats::YildizCount() == 1; }, 5));  // the popped one's star
    // Gives stars from the removed balloons time to land, if there were any, before the count is
    // read again.
    e->RunSeconds(2);
    EXPECT_EQ(PlayerStats::YildizCount(), 1);  // removal released none
}

TEST_F(PuzzleCompleteTest, TheStarsAreSavedOnlyAtTheVeryEndWithTheFigureTappableAndTheHandShown) {
    Prefs::SetInt("yildiz_count", 4);
    PlayerStats::LoadYildizCount();
    Open();
    Solve();
    ASSERT_TRUE(RunUntil([this] { return pc->yildiz_canvas->activeSelf(); }));
    for (int i = 0; i < 5; ++i) PlayerStats::YildizCount(PlayerStats::YildizCount() + 1);  // stars landing
    // The checks inside the condition run on each frame before the end canvas shows: the count in
    // memory has already reached 9 while the saved one must still be 4. Returning first when the
    // canvas is active keeps them off the frame in which saving has happened.
    ASSERT_TRUE(RunUntil([this] {
        if (pc->ileri_button_canvas->activeSelf()) return true;
        EXPECT_EQ(Prefs::GetInt("yildiz_count"), 4);
        EXPECT_FALSE(Object::Find("el"));
        return false;
    }));
    EXPECT_EQ(Prefs::GetInt("yildiz_count"), 9);
    EXPECT_TRUE(Object::Find("el"));
    Object* figureObject = pc->hayvan_butun.get();
    auto* box = figureObject->GetComponent<BoxCollider2D>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->size(), Vec2(3, 2));  // the figure's picture
    EXPECT_NE(figureObject->GetComponent<OnMouseAdding>(), nullptr);
}

TEST_F(PuzzleCompleteTest, TapsOnTheFigureAreIgnoredWhileOneIsAnsweredAndAnsweredAgainAfter) {
    sounds.call = 2.5;  // outlasts the growth, so the answer waits for the rest of it
    Open();
    FinishSequence();
    e->RunFrames(2);
    Object* figureObject = pc->hayvan_butun.get();
    // Hidden by hand, so that finding it shown after the tap proves that the tap did it.
    pc->hayvan_adi_text->enabled(false);

    Tap(figureObject);
    EXPECT_TRUE(pc->hayvan_tiklandi);
    EXPECT_FALSE(Object::Find("el"));  // the hand goes
    EXPECT_TRUE(pc->hayvan_adi_text->enabled());
    EXPECT_TRUE(pc->hayvan_sesi->isPlaying());
    e->RunSeconds(0.5);
    double into = pc->hayvan_sesi->time();
    Tap(figureObject);  // ignored: the call is not restarted
    EXPECT_GT(pc->hayvan_sesi->time(), into);

    // The answer: the growth (1.73 s) with the call alongside, the rest of the call, then the
    // spoken name (0.8 s); counted from the first press.
    auto answered = RunUntil([this] { return !pc->hayvan_tiklandi; }, 10);
    ASSERT_TRUE(answered);
    const double growth = 2 * std::sqrt(3.0) * 0.5;
    // The call of 2.5 s outlasts the growth of 1.73 s, so the answer takes 2.5 + 0.8 = 3.3 s. The
    // measurement began only after the second tap, so the 0.5 s run and three frames for the taps
    // are added back.
    EXPECT_NEAR(*answered + 0.5 + 3.0 / 60, std::max(growth, 2.5) + 0.8, 2.5 / 60);

    Tap(figureObject);
    EXPECT_TRUE(pc->hayvan_tiklandi);
    // A position near zero shows that the call was started afresh and not merely left running.
    EXPECT_LT(pc->hayvan_sesi->time(), 0.1);
    EXPECT_FALSE(Object::Find("el"));  // and it stays hidden
}

}  // namespace
