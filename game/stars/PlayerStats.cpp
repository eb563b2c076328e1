#include "game/stars/PlayerStats.h"

#include "engine/core/Time.h"
#include "engine/io/Prefs.h"
#include "game/common/SingleInstance.h"

namespace yapboz {

void PlayerStats::YildizCount(int value) {
    yildizCount = value;
    OnYildizCountChanged(value);
}

void PlayerStats::OnYildizCountChanged(int count) {
    if (YildizCountChanged.HasSubscribers()) YildizCountChanged.Raise(count);
}

void PlayerStats::SaveYildizCount() {
    savePending_ = false;
    lastSave_ = engine::Time::time();
    engine::Prefs::SetInt(yildizCountSaveName, yildizCount);
}

void PlayerStats::SaveSoon() {
    if (engine::Time::time() - lastSave_ >= kSaveInterval) SaveYildizCount();
    else savePending_ = true;
}

void PlayerStats::Update() {
    if (savePending_ && instance == this && engine::Time::time() - lastSave_ >= kSaveInterval) SaveYildizCount();
}

void PlayerStats::LoadYildizCount() { YildizCount(engine::Prefs::GetInt(yildizCountSaveName, 0)); }

void PlayerStats::Awake() {
    if (KeepSingleInstance(instance, this)) LoadYildizCount();
}

void PlayerStats::OnApplicationFocus(bool focused) {
    if (!focused && instance == this) SaveYildizCount();
}

void PlayerStats::ResetForNewRun() {
    yildizCount = 0;
    savePending_ = false;
    lastSave_ = -1e9;
    instance.reset();
    YildizCountChanged.Clear();
}

}  // namespace yapboz
