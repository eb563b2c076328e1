#pragma once
// The reward of a puzzle as scene content: the templates a celebration copies (balloons, pops,
// stars with their chimes, particles, the star counter canvas and the end-of-puzzle canvas), the
// objects a puzzle scene holds for it, and the run-long star counter of the start-up scene.
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"

namespace yapboz {

struct PuzzleScene;
class PuzzleComplete;

inline constexpr const char* kBalonColours[] = {"red", "orange", "yellow", "green", "blue", "purple", "pink"};
std::string BalonTemplatePath(const std::string& colour);          // "Prefabs/Balon_red", ...
std::string BalonPatlamaParticlePath(const std::string& colour);  // the burst in that colour
inline constexpr const char* kPatlamaTemplate = "Prefabs/BalonPatlama";
inline constexpr const char* kYildizTemplates[] = {"Prefabs/Yildiz", "Prefabs/YildizParlak"};
inline constexpr const char* kYildizSoundTemplate = "Prefabs/YildizSound";
inline constexpr const char* kYildizParticleBittiTemplate = "Prefabs/YildizParticleBitti";
inline constexpr const char* kYildizCanvasTemplate = "Prefabs/YildizCanvas";
inline constexpr const char* kIleriCanvasTemplate = "Prefabs/IleriAnasayfaButCanvas";

// The end screen's next (or home) button in the bottom right corner, in canvas units of the
// 1080-unit-high reference: its side, and its distance from the two edges.
inline constexpr float kEndButtonSize = 300;
inline constexpr float kEndButtonMargin = 60;
inline constexpr float kEndButtonPulse = 1.2f;  // its icon's beat

// Sorting orders of the reward above the puzzle's own (pieces 3, held pieces 99/100).
inline constexpr int kFigureLayer = 5;
// Above the balloons, so they never hide the figure's name (the label takes no taps).
inline constexpr int kNameLabelLayer = 45;
inline constexpr int kBalonLayer = 40;
inline constexpr int kYildizLayer = 50;
inline constexpr int kHandLayer = 60;

void RegisterRewardTemplates(engine::Engine& engine);

// Adds the completion sequence to a puzzle scene being built: PuzzleComplete on its camera, the
// hidden whole figure "Hayvan_Butun", the applause and figure sound players, the fourteen balloon
// spawn points below the screen and the pointing hand. The two canvases come when the scene
// becomes active (CreatePuzzleEndCanvases).
PuzzleComplete* AddRewardObjects(PuzzleScene& scene);

// The start-up scene's share of the run-long objects: the star counter, and the creator of every
// puzzle scene's end-of-puzzle and star counter canvases.
void CreateRunLongRewardObjects();

// Forgets the reward's process-wide state (stars in memory, pop counter, counter, hand).
void ResetRewardState();

}  // namespace yapboz
