#pragma once
// Where the device room's components sit in the scenes: the music and the housekeeping among the
// run-long objects, the sound switch and the quality buttons in the settings panel, screen
// fitting on every main camera, and the developer template.
#include "engine/core/Engine.h"
#include "engine/core/Object.h"

namespace yapboz {

// The housekeeping for the whole run (frame rate, memory, preference wipe) and the notice that
// progress cannot be saved.
void CreateDeviceObjects();
// The music for the whole run. Made after the sound switch's component, so that a stored "off"
// is applied before the first note reaches the speaker.
void CreateBackgroundMusic();

// The sound switch "SesAcKapa" inside `place`; its component goes on `holder`, an object that
// is active when the start-up scene starts, so the stored state applies from the first frame.
void BuildSoundSwitch(engine::Object* place, engine::Object* holder);

// The four quality buttons "graphic_low" .. "graphic_ultra" with their ticks inside `place`; the
// copy on `restorer` (a main camera) restores the stored level when its scene starts.
void BuildQualityButtons(engine::Object* place, engine::Object* restorer);

// Screen fitting on a main camera.
void FitToScreen(engine::Object* camera);

// "Prefabs/DeveloperComponents" and the Android update manager's template.
void RegisterDeviceTemplates(engine::Engine& engine);

// Back to what a fresh run starts with (music, housekeeping, quality level).
void ResetDeviceState();

inline constexpr const char* kMusicClip = "Sounds/music";
// Quiet under the voices and effects, which play at full volume.
inline constexpr float kMusicVolume = 0.3f;
inline constexpr const char* kQualityButtonNames[] = {"graphic_low", "graphic_medium", "graphic_high", "graphic_ultra"};

}  // namespace yapboz
