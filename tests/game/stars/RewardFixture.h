#pragma once
// What the reward tests share: a fresh engine and reward state per test, preferences in memory,
// clips of chosen lengths without files, and a recorder for the star count's notifications.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/io/Prefs.h"
#include "engine/io/Resources.h"
#include "game/puzzle/MainCameraComponents.h"
#include "game/scenes/RewardObjects.h"
#include "game/stars/PlayerStats.h"

namespace rewardtest {

inline std::shared_ptr<engine::AudioClip> Clip(double seconds, const std::string& name = "clip") {
    auto c = std::make_shared<engine::AudioClip>();
    c->name = name;
    c->length = seconds;
    return c;
}

class RewardTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Prefs::Close();
        engine::Log::Clear();
        engine::Log::MuteStderr(true);
        engine::Random::Seed(7);
        yapboz::ResetRewardState();
        yapboz::MainCameraComponents::ResetStatics();
        e = std::make_unique<engine::Engine>();
        changes.clear();
        yapboz::PlayerStats::YildizCountChanged.Subscribe([this](int n) { changes.push_back(n); });
    }
    void TearDown() override {
        e.reset();
        yapboz::ResetRewardState();
        yapboz::MainCameraComponents::ResetStatics();
        engine::Prefs::Close();
        engine::Log::MuteStderr(false);
    }

    // A finger on the object: press, one frame, release, one frame.
    void Tap(engine::Object* o) {
        e->PressOn(o);
        engine::Input::QueuePointerDown({0, 0});
        e->RunFrames(1);
        engine::Input::QueuePointerUp({0, 0});
        e->RunFrames(1);
    }

    std::unique_ptr<engine::Engine> e;
    std::vector<int> changes;  // every YildizCountChanged, in order
};

}  // namespace rewardtest
