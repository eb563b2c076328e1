#include "game/device/GraphicsOptions.h"

#include "engine/core/Object.h"
#include "engine/io/Prefs.h"
#include "engine/platform/QualitySettings.h"

namespace yapboz {
using namespace engine;

void GraphicsOptions::Start() {
    if (main_camera_comp) EnableTik();
}

void GraphicsOptions::EnableTik() {
    if (Prefs::HasKey(kKey)) QualitySettings::SetQualityLevel(Prefs::GetInt(kKey, 0));
    // The level the engine settled on: a damaged store's value is brought into range there.
    const int shown = QualitySettings::GetQualityLevel();
    for (std::size_t i = 0; i < tikler.size(); ++i)
        if (Object* tik = tikler[i].get()) tik->SetActive(static_cast<int>(i) == shown);
}

void GraphicsOptions::Graphic() {
    QualitySettings::SetQualityLevel(static_cast<int>(graphic));
    Prefs::SetInt(kKey, static_cast<int>(graphic));
    EnableTik();
}

}  // namespace yapboz
