/*
 * Checks the camera's puzzle controller: the count of remaining pieces and its change event, the
 * name of the next scene, the test for page scenes and the copying of the developer template.
 * Tests build small scenes through the fixture and then step frames, because the count and the
 * next scene are taken over only when the first frame runs. The next scene and the developer flag
 * are static, so they carry over from one loaded scene to another.
 */
#include <utility>

#include "tests/game/puzzle/PuzzleFixture.h"

using namespace engine;
using namespace yapboz;
using puzzletest::PuzzleTest;

namespace {

class Controller : public PuzzleTest {};

TEST_F(Controller, CountsActiveTaggedPiecesBeforeTheFirstFrameAndNotifiesEveryAssignment) {
    std::vector<int> seen;
    // Subscribing while the scene is built makes the first count, 3, part of the notifications.
    // The hidden piece has the tag too, but being inactive it does not raise the count to 4.
    Load([&] {
        for (int i = 0; i < 3; ++i) MakePiece({static_cast<float>(3 * i), 4}, {0, 0}, false);
        Object* hidden = Object::Create("hidden piece");
        hidden->tag("parca");
        hidden->SetActive(false);
        controller->ParcaSayisiEvent.Subscribe([&](int ps) { seen.push_back(ps); });
    });
    EXPECT_EQ(controller->ParcaSayisi(), 0);
    Frame();
    EXPECT_EQ(controller->ParcaSayisi(), 3);
    // No guard against equal values or counts below zero: each assignment is one notification.
    for (int v : {2, 2, 1, 0, -1}) controller->ParcaSayisi(v);
    EXPECT_EQ(seen, (std::vector<int>{3, 2, 2, 1, 0, -1}));
    EXPECT_EQ(controller->_parcaSayisi, -1);
}

TEST_F(Controller, AssignmentWithoutSubscribersOnlyStoresTheCount) {
    Load([] {});
    controller->ParcaSayisi(5);
    EXPECT_EQ(controller->ParcaSayisi(), 5);
    EXPECT_FALSE(controller->ParcaSayisiEvent.HasSubscribers());
}

TEST_F(Controller, CopiesTheNextSceneBeforeTheFirstFrameAndKeepsItUntilTheNextPuzzleStarts) {
    e->RegisterScene("kedi", [this] {
        MakeCamera();
        controller->sonraki_sahne = "aslan";
    });
    e->RegisterScene("aslan", [this] { MakeCamera(); });  // the last of its category
    e->RegisterScene("hayvanlaranasayfa", [] { Object::Create("page"); });
    MainCameraComponents::SonrakiSahne("left over");
    e->LoadFirstScene("kedi");
    EXPECT_EQ(MainCameraComponents::SonrakiSahne(), "left over");
    Frame();
    EXPECT_EQ(MainCameraComponents::SonrakiSahne(), "aslan");

    // This scene has no camera and so no controller, which leaves nothing to replace the static
    // name.
    e->LoadSceneAsync("hayvanlaranasayfa");
    Frames(3);
    EXPECT_EQ(MainCameraComponents::SonrakiSahne(), "aslan");

    e->LoadSceneAsync("aslan");
    Frames(3);
    EXPECT_EQ(MainCameraComponents::SonrakiSahne(), "");
}

TEST_F(Controller, PageScenesAreExactlyTheHomeAndThreeCategoryPages) {
    // Every category's page by whether the home page leads to it, and puzzles of those categories.
    const std::pair<const char*, bool> scenes[] = {
        {"anasayfa", true},
        {"hayvanlaranasayfa", true},       {"meslekleranasayfa", true},    {"meyvelervesebzeler", true},
        {"masallaranasayfa", false},       {"araclaranasayfa", false},     {"harfverakamlaranasayfa", false},
        {"dinozorlaranasayfa", false},     {"buyukleranasayfa", false},
        {"aslan", false},                  {"doktor", false},              {"elma", false},
    };
    for (const auto& [scene, page] : scenes) EXPECT_EQ(MainCameraComponents::IsPageScene(scene), page) << scene;
    // The table cannot reveal a page it does not list, so the size catches an extra entry.
    EXPECT_EQ(MainCameraComponents::anasayfalar.size(), 4u);
}

TEST_F(Controller, CopiesTheDeveloperTemplateOnCreationOnlyInDeveloperMode) {
    e->RegisterTemplate("Prefabs/DeveloperComponents", [] { return Object::Create("developer tools"); });
    Load([] {});
    EXPECT_EQ(CountNamed("developer tools"), 0);

    // The flag has to be set before the load, since the copy is made when the controller is
    // created.
    MainCameraComponents::developer = true;
    e->RegisterScene("again", [this] { MakeCamera(); });
    e->LoadSceneAsync("again");
    Frames(2);
    EXPECT_EQ(CountNamed("developer tools"), 1);
}

}  // namespace
