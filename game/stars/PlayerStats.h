#pragma once
// The star count: the game's currency for the whole run, announced on every change and kept in
// the preferences. Everything is static; the component lives once, on the start-up scene's
// run-long objects, to load the stored count at start, to store the stars earned within a quarter
// second (SaveSoon) and to save when the game goes to the background.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace yapboz {

using YildizCountChangedHandler = std::function<void(int count)>;

class PlayerStats : public engine::Component {
public:
    static inline int yildizCount = 0;
    static inline engine::Ref<PlayerStats> instance;
    static constexpr const char* yildizCountSaveName = "yildiz_count";
    // The count stays within 0 ... kMaxYildizCount, loaded or changed: a value written from outside
    // can neither show as negative nor run past the integer's end on the next star.
    static constexpr int kMaxYildizCount = 1000000;
    static int Bounded(long long value);
    static inline engine::Event<int> YildizCountChanged;

    static int YildizCount() { return yildizCount; }
    // Every assignment notifies, equal values included; it does not save. Kept within the bounds.
    static void YildizCount(int value);
    static void OnYildizCountChanged(int count);

    static void SaveYildizCount();
    static void LoadYildizCount();
    // A star was earned: it reaches the store within kSaveInterval, with the stars that follow it
    // in one write, so a game killed during the celebration loses at most that last moment.
    static void SaveSoon();
    static constexpr double kSaveInterval = 0.25;

    // Only the kept instance loads: a later copy (the start-up scene opened again) must not throw
    // away stars earned since the last save.
    void Awake() override;
    // A game sent to the background may be closed by the system without another word.
    void OnApplicationFocus(bool focused) override;
    void Update() override;

    static void ResetForNewRun();

private:
    static inline bool savePending_ = false;
    static inline double lastSave_ = -1e9;
};

}  // namespace yapboz
