/*
 * Drives the parent gate through a small scene built in code: a panel, a question text and nine
 * digit keys with their places. The fixture makes a new engine for each test and runs one frame,
 * so every test begins with a built, closed gate. The tests then call the gate directly, reading
 * the expected keys from it and counting passes through the callback given on opening.
 */
#include "game/photos/ParentGate.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/ui/RectTransform.h"
#include "game/language/Diller.h"
#include "game/navigation/NavigationObjects.h"
#include "game/photos/PhotoAlbum.h"

using namespace engine;
using yapboz::ParentGate;

namespace {

class ParentGateTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::MuteStderr(true);
        yapboz::ResetNavigationState();
        yapboz::Diller::ui_dict = {{"sayi7", "yedi"}, {"sayi2", "iki"}};
        // A fixed seed, since the tests below depend on which words and key places are drawn.
        Random::Seed(3);
        e = std::make_unique<Engine>();
        e->RegisterScene("anasayfa", [this] {
            Object* panel = Object::Create("ebeveyn_kapisi");
            gate = panel->AddComponent<ParentGate>();
            gate->panel = panel;
            gate->soru = Object::Create("soru", panel)->AddComponent<Text>();
            for (int d = 1; d <= 9; ++d) {
                Object* key = Object::Create("kapi_rakam (" + std::to_string(d) + ")", panel);
                key->AddComponent<RectTransform>();
                gate->tuslar.push_back(key);
                // Places differ only in x, 10 to 90, so comparing x is enough to tell that a key
                // has moved.
                gate->yerler.push_back({d * 10.0f, 0});
            }
            panel->SetActive(false);
        });
        e->LoadFirstScene("anasayfa");
        e->Frame(1.0f / 60);
    }
    void TearDown() override {
        e.reset();
        yapboz::ResetNavigationState();
        yapboz::Diller::ui_dict.clear();
        Log::MuteStderr(false);
    }
    // Gives a different key that still exists, for a right key from 1 to 9: 4 gives 5, and 9 wraps
    // round to 1.
    int Wrong(int right) const { return right % 9 + 1; }

    std::unique_ptr<Engine> e;
    ParentGate* gate = nullptr;
    int passes = 0;
};

}  // namespace

TEST_F(ParentGateTest, FourRightKeysInOrderPassAndClose) {
    gate->Open([this] { ++passes; });
    ASSERT_TRUE(gate->shown());
    // Kept as a copy, so its last key can still be pressed once the gate has closed.
    const std::vector<int> answer = gate->answer();
    ASSERT_EQ(answer.size(), static_cast<std::size_t>(ParentGate::kWords));
    for (std::size_t i = 0; i + 1 < answer.size(); ++i) gate->Press(answer[i]);
    EXPECT_EQ(passes, 0);
    gate->Press(answer.back());
    EXPECT_EQ(passes, 1);
    EXPECT_FALSE(gate->shown());
    gate->Press(answer.back());  // a key of a closed gate does nothing
    EXPECT_EQ(passes, 1);
}

// A wrong key starts over with new words: the right keys tapped before it count no more.
TEST_F(ParentGateTest, AWrongKeyAsksAgainAndTheThirdCloses) {
    gate->Open([this] { ++passes; });
    gate->Press(gate->answer()[0]);
    gate->Press(gate->answer()[1]);
    gate->Press(Wrong(gate->answer()[2]));
    EXPECT_EQ(gate->progress(), 0);
    // The answer is read again for each press, because the wrong key before it brought new words.
    gate->Press(Wrong(gate->answer()[0]));
    EXPECT_TRUE(gate->shown());
    gate->Press(Wrong(gate->answer()[0]));
    EXPECT_FALSE(gate->shown());
    EXPECT_EQ(passes, 0);
    // Opened again, it has three answers anew.
    gate->Open([this] { ++passes; });
    // Were the three earlier mistakes still counted, this one would not leave the gate open.
    gate->Press(Wrong(gate->answer()[0]));
    EXPECT_TRUE(gate->shown());
}

TEST_F(ParentGateTest, TheQuestionIsWrittenInWordsAndTheKeysMove) {
    std::string words;
    std::vector<Vec2> places;
    // The words are drawn at random, so it reopens up to 20 times until a seven is asked.
    for (int open = 0; open < 20 && words.find("yedi") == std::string::npos; ++open) {
        gate->Open({});
        words = gate->soru->text();
    }
    EXPECT_NE(words.find("yedi"), std::string::npos);
    EXPECT_EQ(words.find('7'), std::string::npos);
    bool moved = false;
    const Vec2 first = gate->tuslar[0]->GetComponent<RectTransform>()->anchoredPosition();
    for (int open = 0; open < 20 && !moved; ++open) {
        gate->Open({});
        moved = gate->tuslar[0]->GetComponent<RectTransform>()->anchoredPosition().x != first.x;
    }
    EXPECT_TRUE(moved);
}
