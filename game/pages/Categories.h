#pragma once
// How the three categories of the home page look: the button that opens each, its picture, the
// interface key of its name (the page scene's name) and the page's colour.
#include "engine/core/Math.h"
#include "game/common/YapbozTur.h"

namespace yapboz::pages {

struct CategoryLook {
    YapbozTurleri category;
    const char* button;   // the home page button's object name
    const char* picture;  // a figure of the category
    engine::Color colour; // the category page's sky
};

inline constexpr CategoryLook kCategories[] = {
    {YapbozTurleri::Hayvanlar, "open_animals_homepage", "Pictures/Figures/aslan", {0.62f, 0.85f, 0.55f, 1}},
    {YapbozTurleri::Meslekler, "open_professions_homepage", "Pictures/Figures/doktor", {0.55f, 0.75f, 0.98f, 1}},
    {YapbozTurleri::MeyvelerVeSebzeler, "open_fruits_homepage", "Pictures/Figures/elma", {1.0f, 0.78f, 0.55f, 1}},
};

// The look of a category; the animals' one for a category the home page does not lead to.
const CategoryLook& LookOf(YapbozTurleri category);

}  // namespace yapboz::pages
