/*
 * Keeps one process-wide level and answers the other questions by looking up that level's row in a
 * table. The level stays between 0 and 3, which the unchecked lookups rely on.
 */
#include "engine/platform/QualitySettings.h"

#include <algorithm>

namespace engine {
namespace {
constexpr int kDefault = 2;
int g_level = kDefault;
unsigned g_changes = 0;

struct Level {
    int pictureSize;
    bool linear;
    float particles;
    float shadow;
};
constexpr Level kLevel[QualitySettings::kLevels] = {
    {512, false, 0.5f, 0.35f},
    {512, true, 0.75f, 0.7f},
    {1024, true, 1.0f, 1.0f},
    {1024, true, 1.5f, 1.4f},
};
}  // namespace

int QualitySettings::GetQualityLevel() { return g_level; }

void QualitySettings::SetQualityLevel(int level) {
    // A level of 7 becomes 3 and -1 becomes 0.
    g_level = std::clamp(level, 0, kLevels - 1);
    // Goes up even when the level stays the same.
    ++g_changes;
}

unsigned QualitySettings::changes() { return g_changes; }

// A height of exactly 1000 already gets level 2.
int QualitySettings::DefaultLevelForScreenHeight(int heightPixels) { return heightPixels < 1000 ? 1 : 2; }

int QualitySettings::pictureSize() { return kLevel[g_level].pictureSize; }
bool QualitySettings::linearFiltering() { return kLevel[g_level].linear; }
float QualitySettings::particleShare() { return kLevel[g_level].particles; }
float QualitySettings::shadowSoftness() { return kLevel[g_level].shadow; }

void QualitySettings::Reset() {
    g_level = kDefault;
    ++g_changes;
}

}  // namespace engine
