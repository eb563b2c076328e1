/*
 * Holds the star count within its bounds, announces each assignment and spaces out the writes to
 * the preferences. SaveSoon writes at once when the interval has passed, and otherwise leaves a
 * pending flag for Update. Loading uses the announcing setter too, so listeners hear of a stored
 * count.
 */
#include "game/stars/PlayerStats.h"

#include "engine/core/Time.h"
#include "engine/io/Prefs.h"
#include "game/common/SingleInstance.h"

namespace yapboz {

namespace {

engine::EventHandle g_reread = 0;

}  // namespace

// Takes a wide integer so a sum can be clamped after the addition: 1000001 gives 1000000, and -5
// gives 0.
int PlayerStats::Bounded(long long value) {
    return static_cast<int>(value < 0 ? 0 : value > kMaxYildizCount ? kMaxYildizCount : value);
}

void PlayerStats::YildizCount(int value) {
    yildizCount = Bounded(value);
    OnYildizCountChanged(yildizCount);
}

void PlayerStats::OnYildizCountChanged(int count) {
    if (YildizCountChanged.HasSubscribers()) YildizCountChanged.Raise(count);
}

void PlayerStats::SaveYildizCount() {
    savePending_ = false;
    lastSave_ = engine::Time::time();
    engine::Prefs::SetInt(yildizCountSaveName, Bounded(yildizCount));
}

void PlayerStats::SaveSoon() {
    // After a save at 10.0 seconds, a star at 10.1 only sets the flag; the first Update at 10.25
    // or later writes it.
    if (engine::Time::time() - lastSave_ >= kSaveInterval) SaveYildizCount();
    else savePending_ = true;
}

void PlayerStats::Update() {
    if (savePending_ && instance == this && engine::Time::time() - lastSave_ >= kSaveInterval) SaveYildizCount();
}

void PlayerStats::LoadYildizCount() { YildizCount(engine::Prefs::GetInt(yildizCountSaveName, 0)); }

void PlayerStats::Awake() {
    if (!KeepSingleInstance(instance, this)) return;
    LoadYildizCount();
    // A start that could not read the store ran on a stand-in; once the store reads, its count holds.
    if (g_reread == 0) g_reread = engine::Prefs::Reread().Subscribe([] { LoadYildizCount(); });
}

void PlayerStats::OnApplicationFocus(bool focused) {
    if (!focused && instance == this) SaveYildizCount();
}

void PlayerStats::ResetForNewRun() {
    yildizCount = 0;
    savePending_ = false;
    // So far in the past that the first star of a run is saved at once.
    lastSave_ = -1e9;
    instance.reset();
    YildizCountChanged.Clear();
    engine::Prefs::Reread().Unsubscribe(g_reread);
    g_reread = 0;
}

}  // namespace yapboz
