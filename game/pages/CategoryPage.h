#pragma once
// A category page: every puzzle of the category in catalogue order, as picture buttons named by
// their scene (each with SceneSelect), six to a page on a strip that the arrows and a sweep of the
// finger move; the home button in the top left corner.
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/common/YapbozTur.h"

namespace yapboz {

inline constexpr int kPuzzlesPerPage = 6;

struct CategoryPage {
    engine::Object* canvas = nullptr;
    engine::Object* strip = nullptr;              // "sayfalar", the strip Swiping moves
    std::vector<engine::Object*> pages;           // "sayfa (1)", ...
    std::vector<engine::Object*> puzzleButtons;   // named by their puzzle scene, catalogue order
};

// Builds the page of `category` into the scene being built.
CategoryPage BuildCategoryPage(YapbozTurleri category);

// The frame every page of picture buttons shares (a category's, the family's photos): the camera
// on `sky`, the home button, the title read from `titleKey`, and a strip with a page for each six
// of `count` buttons. The caller puts its buttons on the pages (`puzzleButtons`), then
// AddPageControls adds the arrows, the dots, the finger's sweep and the reading direction.
CategoryPage BuildButtonPage(const std::string& titleKey, engine::Color sky, engine::Vec2 button, int count);
// Where the button of `index` goes: its page, and its place there.
engine::Object* ButtonPageOf(const CategoryPage& p, int index);
engine::Vec2 ButtonCell(int index, engine::Vec2 button);
void AddPageControls(CategoryPage& p, engine::Vec2 button);

// Registers the pages of the three categories the home page leads to.
void RegisterCategoryPages(engine::Engine& engine);

}  // namespace yapboz
