// Message boxes and file dialogs, scripted in the headless host and shown by the Qt host: one
// table of what the user is offered and what the program then gets, run on both.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>

#include "platform/headless/headless_host.h"
#include "platform/headless/headless_windows.h"
#include "platform/qt/qt_dialog.h"
#include "qt_env.h"

namespace {

using namespace platform;

// Runs the same tables of message boxes and file dialogs on the headless host and on the Qt host,
// and holds both to the same results. For message boxes, Boxes hides which host is in use and
// returns a Shown with the answer, the buttons offered, the texts and the owner. The headless host
// is told its answer before the call, since nobody is there to press anything. The Qt calls block
// until the dialog closes, so there a zero timer is queued first and plays the user from inside
// the dialog's own event loop.
const DialogTemplate kOwner{"DlgOwner", "Owner", 100, 60, false, {}};

struct AnswerButton {
    Answer answer;
    QMessageBox::StandardButton button;
};
// Both implementations collect the offered buttons by walking this table, so its order is the
// order of Shown::offered, and a sorted list of answers can be compared with it.
constexpr AnswerButton kAnswerButtons[] = {
    {Answer::Ok, QMessageBox::Ok},       {Answer::Cancel, QMessageBox::Cancel},
    {Answer::Yes, QMessageBox::Yes},     {Answer::No, QMessageBox::No},
    {Answer::Retry, QMessageBox::Retry},
};  // in the order of the Answer values

struct BoxCase {
    Buttons buttons;
    std::vector<Answer> offered;  // the first is the default button, which Enter presses
};
const BoxCase kBoxCases[] = {
    {Buttons::Ok, {Answer::Ok}},
    {Buttons::OkCancel, {Answer::Ok, Answer::Cancel}},
    {Buttons::YesNo, {Answer::Yes, Answer::No}},
    {Buttons::YesNoDefaultNo, {Answer::No, Answer::Yes}},
    {Buttons::YesNoCancel, {Answer::Yes, Answer::No, Answer::Cancel}},
    {Buttons::RetryCancel, {Answer::Retry, Answer::Cancel}},
};

struct Shown {
    Answer answer = Answer::Ok;
    std::vector<Answer> offered;
    bool ownedByTheDialog = false;
    std::string text, caption;
};

// Shows a box over a dialog of the implementation; the user presses a button, or Enter.
class Boxes {
  public:
    virtual ~Boxes() = default;
    virtual Shown show(Buttons buttons, std::optional<Answer> press) = 0;
};

class HeadlessBoxes : public Boxes {
  public:
    HeadlessBoxes() { owner_ = host_.createModeless(nullptr, kOwner, Ignore, 0); }
    Shown show(Buttons buttons, std::optional<Answer> press) override {
        // With nothing scripted the headless host is expected to give the default button, which is
        // what Enter does in the Qt box.
        if (press) host_.answer(*press);
        Shown s;
        s.answer =
            host_.messageBox(owner_, "Proceed?", "KV-640 Programmer", Icon::Question, buttons);
        // The fields are copied out before the loop below opens further boxes on the same host,
        // which may add to messages and leave this reference dangling.
        const ShownMessage& m = host_.messages.back();
        s.ownedByTheDialog = m.owner == owner_;
        s.text = m.text;
        s.caption = m.caption;
        // The buttons offered are those a script may press.
        for (const AnswerButton& ab : kAnswerButtons) {
            // Each of the five answers is scripted in turn for a box with the same buttons. An
            // invalid_argument means that the box has no such button, so that answer is left out.
            host_.answer(ab.answer);
            try {
                host_.messageBox(owner_, "", "", Icon::None, buttons);
                s.offered.push_back(ab.answer);
            } catch (const std::invalid_argument&) {
            }
        }
        return s;
    }
    // Static and public because QtBoxes uses it too as the procedure of its owner dialog.
    static std::intptr_t Ignore(Dialog&, const Message&) { return 0; }

  private:
    HeadlessHost host_;
    Dialog* owner_ = nullptr;
};

class QtBoxes : public Boxes {
  public:
    QtBoxes() { owner_ = TestHost().createModeless(nullptr, kOwner, HeadlessBoxes::Ignore, 0); }
    ~QtBoxes() override { TestHost().destroyModeless(owner_); }
    Shown show(Buttons buttons, std::optional<Answer> press) override {
        Shown s;
        // Must be queued before messageBox is called, which returns only after the box is closed.
        // The timer fires while that call is still running, so the captured references to s and
        // press are still valid.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            // A Qt box is parented to a top-level window, so the owner's widget is taken up to its
            // window before comparing.
            s.ownedByTheDialog = box->parentWidget() == qt::WidgetOf(owner_)->window();
            s.text = box->text().toStdString();
            s.caption = box->windowTitle().toStdString();
            for (const AnswerButton& ab : kAnswerButtons)
                if (box->standardButtons() & ab.button) s.offered.push_back(ab.answer);
            if (press) {
                for (const AnswerButton& ab : kAnswerButtons)
                    if (ab.answer == *press) box->button(ab.button)->click();
            } else {
                // Enter goes to the box and not to a button, so the box itself must pick its
                // default button. That is how the test learns which one is the default.
                QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
                QApplication::sendEvent(box, &enter);
            }
        });
        s.answer =
            TestHost().messageBox(owner_, "Proceed?", "KV-640 Programmer", Icon::Question, buttons);
        return s;
    }

  private:
    Dialog* owner_ = nullptr;
};

class CommonDialogsContract : public ::testing::TestWithParam<const char*> {
  protected:
    void SetUp() override {
        TestHost();
        qt = std::string(GetParam()) == "Qt";
    }
    bool qt = false;
};

INSTANTIATE_TEST_SUITE_P(Both, CommonDialogsContract, ::testing::Values("Headless", "Qt"),
                         [](const auto& info) { return std::string(info.param); });

TEST_P(CommonDialogsContract, MessageBoxesOfferTheirButtonsAndAnswerThePressedOne) {
    std::unique_ptr<Boxes> boxes;
    if (qt)
        boxes = std::make_unique<QtBoxes>();
    else
        boxes = std::make_unique<HeadlessBoxes>();
    for (const BoxCase& c : kBoxCases) {
        SCOPED_TRACE(static_cast<int>(c.buttons));
        const Shown byEnter = boxes->show(c.buttons, std::nullopt);
        // A sorted copy, because c.offered has the default first. YesNoDefaultNo lists No, Yes:
        // sorted it becomes Yes, No for the comparison, while c.offered.front() is still No, the
        // answer Enter must give.
        auto offered = c.offered;
        std::ranges::sort(offered);
        EXPECT_EQ(byEnter.offered, offered);  // in the order of kAnswerButtons
        EXPECT_EQ(byEnter.answer, c.offered.front());
        EXPECT_TRUE(byEnter.ownedByTheDialog);
        EXPECT_EQ(byEnter.text, "Proceed?");
        EXPECT_EQ(byEnter.caption, "KV-640 Programmer");
        // Each button is pressed in a box of its own, so YesNoCancel is shown four times: once for
        // Enter and once for each of its three buttons.
        for (Answer pressed : c.offered) EXPECT_EQ(boxes->show(c.buttons, pressed).answer, pressed);
    }
}

// The user picks a file in a folder, perhaps changing the filter; the program gets a result.
struct FileCase {
    // One row is one visit to the dialog. Typing "other" with filter 1 must give "other.txt" and
    // index 1, although the default extension is "kvf"; typing "new" with the filter left alone
    // gives "new.kvf" and index 2.
    FileDialogRequest::Kind kind;
    const char* typed;   // the name typed
    int chosenFilter;    // 0: the filter preselected
    const char* chosen;  // the file the program gets, in the folder
    int filterIndex;
};
const FileCase kFileCases[] = {
    {FileDialogRequest::Save, "new", 0, "new.kvf", 2},
    {FileDialogRequest::Save, "new.txt", 1, "new.txt", 1},
    {FileDialogRequest::Save, "other", 1, "other.txt", 1},  // the extension of the type chosen
    {FileDialogRequest::Open, "old.kvf", 2, "old.kvf", 2},
};

TEST_P(CommonDialogsContract, FileDialogsGiveTheChosenFileItsNameAndFilter) {
    const std::filesystem::path dir = std::filesystem::path(TestTempDir()) / "contract";
    std::filesystem::create_directories(dir);
    // The Open row asks for a file that must exist, so it is created before the dialogs run.
    std::ofstream(dir / "old.kvf") << "x";
    for (const FileCase& c : kFileCases) {
        SCOPED_TRACE(c.typed);
        FileDialogRequest request;
        request.kind = c.kind;
        request.caption = "Choose";
        request.filters = {{"Text Files (*.txt)", "*.txt"}, {"Radio Files (*.kvf)", "*.kvf"}};
        // Filter indexes count from 1, so 2 preselects the radio files.
        request.filterIndex = 2;
        request.initialDirectory = dir.string();
        request.defaultExtension = "kvf";
        request.fileMustExist = c.kind == FileDialogRequest::Open;
        // Path, title and file name offset are all derived from the full path by the same function
        // for both hosts, so a row needs to give only the name and the filter.
        const FileDialogResult expected = ChosenFile((dir / c.chosen).string(), c.filterIndex);

        FileDialogResult got;
        if (qt) {
            QTimer::singleShot(0, [&] {
                auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
                if (!dialog) return;
                // The file type picked from its list, as the user picks it.
                auto* types = dialog->findChild<QComboBox*>("fileTypeCombo");
                if (c.chosenFilter && types) {
                    // The combo box counts from 0, hence the -1. Setting the index from code does
                    // not emit the activated signals, which Qt sends only for a user's choice, so
                    // they are emitted by hand to make the dialog react to the new type.
                    types->setCurrentIndex(c.chosenFilter - 1);
                    emit types->activated(c.chosenFilter - 1);
                    emit types->textActivated(types->currentText());
                }
                dialog->selectFile(c.typed);
                // accept is protected in QFileDialog, so it is called by name through the
                // meta-object.
                QMetaObject::invokeMethod(dialog, "accept");  // as the Save or Open button does
            });
            got = TestHost().chooseFile(nullptr, request);
        } else {
            HeadlessHost ui;
            ui.chooseFileAs(expected);  // what the stand-in gives, held to the real dialog
            got = ui.chooseFile(nullptr, request);
        }
        EXPECT_TRUE(got.chosen);
        EXPECT_EQ(got.path, expected.path);
        EXPECT_EQ(got.title, expected.title);
        EXPECT_EQ(got.filterIndex, expected.filterIndex);
        EXPECT_EQ(got.fileNameOffset, expected.fileNameOffset);
    }
}

TEST_P(CommonDialogsContract, ACancelledFileDialogGivesNothing) {
    FileDialogRequest request;
    request.filters = {{"Radio Files (*.kvf)", "*.kvf"}};
    // Starts out as a chosen file, so a host that left these values in place would fail the checks
    // below.
    FileDialogResult got{true, "x", "x", 3, 1};
    if (qt) {
        QTimer::singleShot(0, [] {
            if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget()))
                dialog->reject();
        });
        got = TestHost().chooseFile(nullptr, request);
    } else {
        HeadlessHost ui;
        // Nothing is scripted with chooseFileAs here, and the headless host must treat that as a
        // cancelled dialog.
        got = ui.chooseFile(nullptr, request);
    }
    EXPECT_FALSE(got.chosen);
    EXPECT_EQ(got.path, "");
}

}  // namespace
