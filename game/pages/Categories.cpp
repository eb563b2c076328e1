/*
 * Looks a category up in kCategories, falling back to the first entry.
 */
#include "game/pages/Categories.h"

namespace yapboz::pages {

const CategoryLook& LookOf(YapbozTurleri category) {
    for (const auto& look : kCategories)
        if (look.category == category) return look;
    return kCategories[0];
}

}  // namespace yapboz::pages
