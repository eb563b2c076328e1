/*
 * Independent components do their device work inside engine callbacks, and those with a static
 * instance first settle through KeepSingleInstance which copy stays.
 */
#include "game/device/Housekeeping.h"

#include "engine/core/Time.h"
#include "engine/io/Prefs.h"
#include "engine/platform/Application.h"
#include "engine/platform/Cursor.h"
#include "engine/platform/Memory.h"
#include "game/common/SingleInstance.h"

namespace yapboz {
using namespace engine;

void FrameRateManager::Awake() { Application::targetFrameRate(kFrameRate); }

void FrameRateManager::OnApplicationFocus(bool /*focused*/) { Application::targetFrameRate(kFrameRate); }

void RamManagement::Awake() {
    // A copy that is turned down leaves before it can touch the cursor.
    if (!KeepSingleInstance(instance, this)) return;
    if (Application::platform() == RuntimePlatform::WindowsPlayer)
        Cursor::SetCursor(cursorTexture, {25, 25}, CursorMode::ForceSoftware);
}

void RamManagement::Update() {
    // Frames 0, 60 and 120 collect, frame 59 does not.
    if (CollectsAt(Time::frameCount())) Memory::Collect();
}

void RamManagement::OnSceneLoaded(const Scene& /*scene*/) { Memory::UnloadUnusedAssets(); }

void DontDestroyObject::Awake() { KeepSingleInstance(instance, this); }

void DeletePrefabs::Awake() {
    // The stored sound and quality choices go too, on every creation with the flag set.
    if (delete_) Prefs::DeleteAll();
}

void UpdateControl::Start() {
    if (Application::platform() == RuntimePlatform::Android) Instantiate(updateManager);
}

}  // namespace yapboz
