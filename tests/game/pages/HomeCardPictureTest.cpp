// The home page's category cards show the button-sized copy of their figure wherever it is at least
// as large as the card shows it, and the full figure on screens where the copy would be stretched.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/io/Prefs.h"
#include "engine/io/Resources.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UiPicking.h"
#include "game/pages/Categories.h"
#include "game/scenes/GameRegistry.h"

using namespace engine;

TEST(HomeCards, TheSmallCopyOfAFigureIsShownWhereverItIsNotStretched) {
    const std::filesystem::path built = YAPBOZ_BUILT_RESOURCES;
    if (!std::filesystem::exists(built / "Pictures/Thumbs/aslan.png")) GTEST_SKIP() << "the built resources are missing";
    Log::MuteStderr(true);
    // A card's figure box is 350 units of the 1080-high reference across: 233 px on a 720-high
    // screen, 350 at 1080, 467 at 1440, 700 at 2160; the copies are 384 px.
    const struct {
        int width, height;
        bool small;
    } screens[] = {{1280, 720, true}, {1920, 1080, true}, {2560, 1440, false}, {3840, 2160, false}};
    for (const auto& screen : screens) {
        SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height));
        Prefs::Close();
        Application::Reset();
        yapboz::ResetGameState();
        Resources::SetRoot(built);
        Screen::SetSize(screen.width, screen.height);
        auto e = std::make_unique<Engine>();
        yapboz::RegisterGame(*e);
        e->LoadFirstScene(yapboz::kStartScene);
        e->RunFrames(1);
        LayoutCanvases();
        for (const auto& look : yapboz::pages::kCategories) {
            Object* card = e->Find(look.button);
            ASSERT_TRUE(card) << look.button;
            Object* picture = card->FindDescendant("resim");
            ASSERT_TRUE(picture);
            const auto* image = picture->GetComponent<UIImage>();
            ASSERT_TRUE(image && image->sprite && image->sprite->image);
            const std::string figure = std::string(look.picture).substr(std::string("Pictures/Figures/").size());
            EXPECT_EQ(image->sprite->path, (screen.small ? "Pictures/Thumbs/" : "Pictures/Figures/") + figure);
            const Rect box = picture->GetComponent<RectTransform>()->screenRect();
            EXPECT_GE(std::min(image->sprite->image->width, image->sprite->image->height),
                      std::min(box.width, box.height) - 0.5f)
                << "a picture is never shown larger than it is";
        }
        e.reset();
    }
    yapboz::ResetGameState();
    Screen::SetSize(1280, 720);
    Log::MuteStderr(false);
}
