/*
 * Checks the steps behind the home page's category buttons: the click sets the category, the
 * loading screen shows one frame later, and the category's names are built along with the page
 * load. The fixture adds the component and its buttons to the home scene through homeExtras, so
 * they are created anew whenever that scene opens. The game's own resource folder serves as root,
 * because the names checked are keys of its real dictionaries.
 */
#include "game/navigation/AnasayfaIslevleri.h"

#include "engine/io/Resources.h"
#include "game/language/Diller.h"
#include "tests/game/navigation/NavigationFixture.h"

using namespace engine;
using yapboz::AnasayfaIslevleri;
using yapboz::Diller;
using yapboz::SceneLoadScreen;
using yapboz::YapbozTur;
using yapboz::YapbozTurleri;

namespace {

class CategoryButtons : public navigationtest::NavigationTest {
protected:
    void SetUp() override {
        NavigationTest::SetUp();
        Resources::SetRoot(YAPBOZ_SOURCE_RESOURCES);
        // Has to be set before Start, which builds the home scene and calls this hook.
        homeExtras = [this] {
            Object* o = Object::Create("anasayfa_canvas");
            islevler = o->AddComponent<AnasayfaIslevleri>();
            // On a later visit home the old pointers belong to destroyed objects; clearing keeps
            // indices 0 to 2 on the buttons of the scene in view.
            buttons.clear();
            for (const char* name : {"open_animals_homepage", "open_professions_homepage", "open_fruits_homepage"}) {
                Object* b = Object::Create(name, o);
                buttons.push_back(b);
                b->AddComponent<Button>();
            }
            islevler->open_animals_homepage = buttons[0]->GetComponent<Button>();
            islevler->open_professions_homepage = buttons[1]->GetComponent<Button>();
            islevler->open_fruits_homepage = buttons[2]->GetComponent<Button>();
        };
        Start();
    }
    AnasayfaIslevleri* islevler = nullptr;
    std::vector<Object*> buttons;
};

}  // namespace

TEST_F(CategoryButtons, EachOpensItsPageAfterTheCategoryAndTheLoadingScreen) {
    struct Row {
        int button;
        YapbozTurleri category;
        const char* page;
        const char* figure;  // a key of that category's dictionary
    };
    const Row rows[] = {{0, YapbozTurleri::Hayvanlar, "hayvanlaranasayfa", "aslan"},
                        {1, YapbozTurleri::Meslekler, "meslekleranasayfa", "doktor"},
                        {2, YapbozTurleri::MeyvelerVeSebzeler, "meyvelervesebzeler", "elma"}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.page);
        // Emptied for each row, so a name found further down must come from this row's load.
        Diller::yapboz_dict.clear();
        // The press is spelled out instead of using Tap so that frames can be counted: the first
        // takes the press, the second the release and with it the click, the third brings up the
        // loading screen.
        e->PressOn(buttons[static_cast<std::size_t>(r.button)]);
        Input::QueuePointerDown({0, 0});
        e->Frame(navigationtest::kFrame);
        Input::QueuePointerUp({0, 0});
        e->Frame(navigationtest::kFrame);  // the click
        EXPECT_EQ(YapbozTur::yapbozTuru, r.category);
        EXPECT_FALSE(SceneLoadScreen::Showing());
        e->Frame(navigationtest::kFrame);
        EXPECT_TRUE(SceneLoadScreen::Showing()) << "one frame later";
        EXPECT_TRUE(Diller::yapboz_dict.empty());
        Wait(0.2);
        // After 0.2 seconds the load may be under way or already done, and either is accepted; the
        // page itself is checked two frames later.
        EXPECT_TRUE(SceneLoadScreen::asyncOperation || Scene() == r.page);
        EXPECT_EQ(Diller::yapboz_dict.count(r.figure), 1u) << "the category's names are built with the load";
        e->RunFrames(2);
        EXPECT_EQ(Scene(), r.page);
        EXPECT_FALSE(SceneLoadScreen::Showing());
        // Going home runs homeExtras again, which gives the next row its buttons.
        Load("anasayfa");
    }
}

TEST_F(CategoryButtons, APageThatCannotBeLoadedIsNotOpened) {
    // Called directly, as none of the three buttons leads to this page. The category staying at
    // None shows that the refusal comes before any state is changed.
    islevler->OpenScene("masallaranasayfa", YapbozTurleri::Masallar);
    Wait(0.5);
    EXPECT_EQ(YapbozTur::yapbozTuru, YapbozTurleri::None);
    EXPECT_FALSE(SceneLoadScreen::Showing());
    EXPECT_EQ(Scene(), "anasayfa");
}
