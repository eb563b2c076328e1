/*
 * Checks that AlertDialog shows one question at a time, runs the caller's action on a press and
 * closes afterwards. The fixture registers the dialog template before it opens the first scene.
 * Tests then request a dialog, reach it through the static clone and press its buttons with the
 * inherited Tap. A dialog ends either by a press or together with its scene, and both have to
 * leave room for the next question.
 */
#include "game/navigation/AlertDialog.h"

#include "game/language/Diller.h"
#include "game/pages/AlertDialogTemplate.h"
#include "tests/game/navigation/NavigationFixture.h"

using namespace engine;
using yapboz::AlertDialog;
using yapboz::Diller;
using yapboz::Language;

namespace {

class Dialog : public navigationtest::NavigationTest {
protected:
    void SetUp() override {
        NavigationTest::SetUp();
        yapboz::RegisterAlertDialogTemplate(*e);
        Start();
    }
    // The language is static and one test sets Arabic, so it is put back here and not left to the
    // next test.
    void TearDown() override {
        Diller::language = Language::Turkish;
        NavigationTest::TearDown();
    }
    // The first label and the first action belong to possitive_button, the second ones to
    // negative_button. "Hayır" is passed first, so a tap on negative_button raises yes and one on
    // possitive_button raises no.
    void Show(const std::string& question, int* yes, int* no) {
        AlertDialog::ShowAlertDialog(question, "Hayır", "Evet", [no] { ++*no; }, [yes] { ++*yes; });
        e->Frame(navigationtest::kFrame);
    }
    // Needs a dialog on show: clone is dereferenced without a check and is empty after the
    // dialog's scene is unloaded.
    static AlertDialog& Shown() { return *AlertDialog::clone->GetComponent<AlertDialog>(); }
    int Count() const {
        int n = 0;
        for (Object* o : e->AllObjects())
            if (o->GetComponent<AlertDialog>() && !o->destroyPending()) ++n;
        return n;
    }
};

}  // namespace

TEST_F(Dialog, ASecondRequestWhileOneShowsIsDropped) {
    int yes = 0, no = 0, yes2 = 0, no2 = 0;
    Show("first?", &yes, &no);
    Show("second?", &yes2, &no2);
    EXPECT_EQ(Count(), 1);
    EXPECT_EQ(Shown().alert_dialog_text->text(), "first?");
    // The tap raises yes to 1 and leaves yes2 at 0, so the dropped request has not slipped its
    // actions into the open dialog either.
    Tap(&Shown().negative_button->gameObject());
    EXPECT_EQ(yes, 1) << "the first dialog's action";
    EXPECT_EQ(yes2, 0);
    EXPECT_EQ(Count(), 0);
}

TEST_F(Dialog, APressRunsTheCallersActionThenCloses) {
    int yes = 0, no = 0;
    bool showingDuringAction = false;
    // The flag is sampled inside the action, because it is already false again by the time Tap
    // returns.
    AlertDialog::ShowAlertDialog("q", "Hayır", "Evet", [&] { ++no; showingDuringAction = AlertDialog::isShowing; }, [&] { ++yes; });
    e->Frame(navigationtest::kFrame);
    ASSERT_TRUE(AlertDialog::isShowing);
    EXPECT_EQ(AlertDialog::clone->parent(), &Camera::main()->gameObject()) << "it sits in front of the main camera";
    Tap(&Shown().possitive_button->gameObject());
    EXPECT_EQ(no, 1);
    EXPECT_TRUE(showingDuringAction) << "the action runs before the dialog closes";
    EXPECT_FALSE(AlertDialog::isShowing);
    EXPECT_EQ(Count(), 0);
    Show("again?", &yes, &no);
    EXPECT_EQ(Count(), 1) << "a new request shows a new dialog";
    EXPECT_EQ(Shown().alert_dialog_text->text(), "again?");
}

TEST_F(Dialog, ArabicShowsOnlyTheRichTextLabelsWithTheTexts) {
    Diller::language = Language::Arabic;
    int yes = 0, no = 0;
    // No frame runs between the request and the checks, so texts and visibility have to be set
    // within this call.
    AlertDialog::ShowAlertDialog("هل تريد الخروج؟", "لا", "نعم", [&] { ++no; }, [&] { ++yes; });
    AlertDialog& d = Shown();
    EXPECT_EQ(d.alert_dialog_text_arpca->text(), "هل تريد الخروج؟");
    EXPECT_EQ(d.possitive_text_arapca->text(), "لا");
    EXPECT_EQ(d.negative_text_arpca->text(), "نعم");
    for (Text* plain : {d.alert_dialog_text.get(), d.possitive_button_text.get(), d.negative_button_text.get()}) {
        EXPECT_FALSE(plain->gameObject().activeSelf());
        EXPECT_EQ(plain->text(), "") << "the plain labels keep the template's texts";
    }
    for (Text* rich : {static_cast<Text*>(d.alert_dialog_text_arpca.get()), static_cast<Text*>(d.possitive_text_arapca.get()),
                       static_cast<Text*>(d.negative_text_arpca.get())})
        EXPECT_TRUE(rich->gameObject().activeSelf());
}

TEST_F(Dialog, ADialogThatWentAwayWithItsSceneDoesNotBlockTheNextQuestion) {
    int yes = 0, no = 0;
    Show("q", &yes, &no);
    // The dialog is a child of the main camera, so this load destroys it without any button press.
    Load("P1");
    ASSERT_FALSE(AlertDialog::clone);
    Show("again?", &yes, &no);
    EXPECT_EQ(Count(), 1);
}
