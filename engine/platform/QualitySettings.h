#pragma once
// The graphics quality level, 0 (low) to 3 (ultra): a process-wide setting that the picture
// loading, the texture filtering, the particle bursts and the piece shadows read. Higher levels
// cost more memory and drawing time and look better.
namespace engine {

class QualitySettings {
public:
    static constexpr int kLevels = 4;

    static int GetQualityLevel();
    // Out-of-range values are brought to the nearest level.
    static void SetQualityLevel(int level);
    // Counts every change, so a drawing can tell that its last frame is out of date.
    static unsigned changes();

    // What a screen of this height gets when nothing was chosen: medium below 1000 px, high above.
    static int DefaultLevelForScreenHeight(int heightPixels);

    // The largest side of a figure picture at the current level (512 up to medium, 1024 above).
    static int pictureSize();
    // Smooth (linear) texture filtering; the lowest level draws nearest pixels.
    static bool linearFiltering();
    // How many of a burst's particles are thrown out, as a share of its count.
    static float particleShare();
    // How soft shadows are, as a share of their designed blur.
    static float shadowSoftness();

    // Back to the start value, high.
    static void Reset();
};

}  // namespace engine
