// Where the windows open and how big: whole captions, every column of a file list, and the
// help window beside the program's window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QIcon>
#include <QImageReader>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>
#include <QTreeView>

#include "platform/qt/qt_dialog.h"
#include "qt_env.h"

namespace {

using namespace platform;

// Compares the width of a real message box with the bold width of its caption. The box is modal,
// so the measuring has to happen from a timer while messageBox() is still blocked.
TEST(WindowSizes, AMessageBoxIsWideEnoughForItsWholeCaption) {
    TestHost();
    int width = 0, captionWidth = 0, titleBarRoom = 0;
    // The probe is queued before messageBox() because that call returns only once the box is
    // closed. It fires inside the box's own event loop, stores the sizes through the captured
    // references and then closes the box with done().
    QTimer::singleShot(50, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        // Title bars show the caption in bold, beside the icon and three buttons.
        QFont bold = box->font();
        bold.setBold(true);
        const QFontMetrics metrics(bold);
        captionWidth = metrics.horizontalAdvance(box->windowTitle());
        // The icon and the three buttons count as four squares as high as the bold text. With a
        // text height of 16 that asks for 64 pixels beside the caption.
        titleBarRoom = 4 * metrics.height();
        width = box->width();
        box->done(QMessageBox::Ok);
    });
    TestHost().messageBox(nullptr, "x", "Communications Error", Icon::Stop, Buttons::Ok);
    // The measured values stay 0 if the probe stored nothing, and 0 >= 0 would satisfy the width
    // check below, so this stops such a run first.
    ASSERT_GT(captionWidth, 0);
    EXPECT_GE(width, captionWidth + titleBarRoom);
}

TEST(WindowSizes, AFileDialogShowsEveryColumnOfItsListWhole) {
    TestHost();
    const std::string folder = std::string(TestTempDir()) + "/columns";
    QDir().mkpath(QString::fromStdString(folder));
    // The columns are measured on row 0, so the folder needs a file in it, and the name has to
    // match the *.kvf filter below. The temporary QFile closes the empty file at the end of the
    // statement.
    QFile(QString::fromStdString(folder + "/a radio file.kvf")).open(QIODevice::WriteOnly);
    std::vector<std::string> cut;
    bool inspected = false;
    QTimer::singleShot(100, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        // "treeView" is the object name that Qt's own file dialog gives its detail view; a native
        // dialog has no such child.
        auto* list = dialog->findChild<QTreeView*>("treeView");
        // Qt's file model fills in the folder in the background, so the list can be empty when the
        // dialog appears. Reading row 0 has to wait for a row.
        inspected = WaitFor([&] { return list->model()->rowCount(list->rootIndex()) > 0; });
        QHeaderView* header = list->header();
        for (int column = 0; column < header->count(); ++column) {
            const QString name = list->model()->headerData(column, Qt::Horizontal).toString();
            const QString shown =
                list->model()->index(0, column, list->rootIndex()).data().toString();
            const int needed = list->fontMetrics().horizontalAdvance(shown);
            // A column is cut when its right edge lies past the viewport: one that starts at 300
            // and is 120 wide ends at 420 and fails in a viewport of 400. Columns after the first
            // must also be at least as wide as the text of their first row.
            if (header->sectionViewportPosition(column) + header->sectionSize(column) >
                    list->viewport()->width() ||
                (column > 0 && header->sectionSize(column) < needed))
                cut.push_back(name.toStdString());
        }
        // Rejecting the dialog ends its modal loop, so that chooseFile() returns to the test.
        dialog->reject();
    });
    FileDialogRequest request;
    request.caption = "Open";
    request.initialDirectory = folder;
    request.filters = {{"Radio Files (*.kvf)", "*.kvf"}};
    TestHost().chooseFile(nullptr, request);
    // An empty cut list is also what a probe that never ran would leave, so the test demands proof
    // that a row was there to measure.
    EXPECT_TRUE(inspected);
    EXPECT_EQ(cut, std::vector<std::string>{});
}

// The desktop's own file dialog is used where the platform theme has one; offscreen has none,
// so Qt's dialog shows, in the detail view.
TEST(WindowSizes, AFileDialogLeavesTheChoiceOfDialogToTheDesktop) {
    TestHost();
    bool native = false, detail = false;
    QTimer::singleShot(100, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        // This reads the option, not the kind of dialog on the screen: true means nothing forbids
        // a native dialog. Both flags start false, so they pass only if the probe found the
        // dialog.
        native = !dialog->testOption(QFileDialog::DontUseNativeDialog);
        detail = dialog->viewMode() == QFileDialog::Detail;
        dialog->reject();
    });
    FileDialogRequest request;
    request.caption = "Open";
    request.initialDirectory = TestTempDir();
    TestHost().chooseFile(nullptr, request);
    EXPECT_TRUE(native);
    EXPECT_TRUE(detail);
}

// The window icon is the application's SVG, rendered at each size, not a small picture scaled.
TEST(WindowSizes, TheWindowIconIsTheSvgAtEverySize) {
    TestHost();
    const QIcon icon = QApplication::windowIcon();
    for (int size : {16, 48, 128, 256}) {
        QImageReader reader(KVCLONE_SOURCE_DIR "/packaging/kvclone.svg");
        // The size is set before read(), so the plugin draws the vector picture at that size
        // instead of scaling a finished bitmap.
        reader.setScaledSize(QSize(size, size));
        const QImage svg = reader.read().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        ASSERT_FALSE(svg.isNull()) << "the SVG image plugin is missing";
        // QIcon may hand back a pixmap smaller than the size asked for, so size and content are
        // compared separately. Both pictures are first brought to one pixel format, since QImage's
        // comparison is meant for like formats.
        const QImage shown =
            icon.pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        EXPECT_EQ(shown.size(), svg.size()) << size;
        EXPECT_EQ(shown, svg) << size;
    }
}

const DialogTemplate kSmall{"DlgSmall", "Small", 60, 40, false, {}};

TEST(WindowSizes, HelpOpensBesideTheWindowItIsAskedFrom) {
    auto* owner = static_cast<qt::QtDialog*>(TestHost().createModeless(
        nullptr, kSmall, [](Dialog&, const Message&) -> std::intptr_t { return 0; }, 0));
    owner->move(20, 30);
    // Quit goes first so that a help window left from before is not reused; the Context request
    // then places its window from the owner's present position.
    TestHost().showHelp(owner, "KVCLONE.hlp", {HelpRequest::Quit, 0, ""});
    TestHost().showHelp(owner, "KVCLONE.hlp", {HelpRequest::Context, 106, ""});
    QWidget* help = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "HelpWindow") help = w;
    ASSERT_NE(help, nullptr);
    const QRect mine = owner->dialogWidget()->frameGeometry();
    const QRect helpFrame = help->frameGeometry();
    // QRect::right() is left + width - 1. An owner at 20 with a width of 100 has right() 119, so a
    // help window starting at 120, edge to edge, passes.
    EXPECT_GT(helpFrame.left(), mine.right());
    EXPECT_EQ(helpFrame.top(), mine.top());
    // The help goes before the dialog it was opened for.
    TestHost().showHelp(owner, "KVCLONE.hlp", {HelpRequest::Quit, 0, ""});
    TestHost().destroyModeless(owner);
}

// A dialog wider than the main window it is centred over: the help covers neither.
TEST(WindowSizes, HelpOpensClearOfTheMainWindowAndAWiderDialog) {
    const platform::WindowClass windowClass{"HelpBesideWin", "MainIcon", nullptr,
                                            [](auto&, const auto&) { return false; }};
    ASSERT_TRUE(TestHost().registerWindowClass(windowClass));
    platform::MainWindow* main = TestHost().createMainWindow("HelpBesideWin", "Main");
    ASSERT_NE(main, nullptr);
    main->setFixedClientSize(120, 80);
    main->show();
    const DialogTemplate wide{"DlgWide", "Wide", 140, 40, false, {}};
    auto* dialog = static_cast<qt::QtDialog*>(TestHost().createModeless(
        main, wide, [](Dialog&, const Message&) -> std::intptr_t { return 0; }, 0));
    // Room on the right; then room on neither side for the whole window, so it is narrowed
    // into the wider side.
    for (int x : {10, 135}) {
        dialog->move(x, 60);
        // Help is closed in each round too, so the second position is worked out afresh and not
        // inherited from the first.
        TestHost().showHelp(dialog, "KVCLONE.hlp", {HelpRequest::Quit, 0, ""});
        TestHost().showHelp(dialog, "KVCLONE.hlp", {HelpRequest::Context, 106, ""});
        QWidget* help = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == "HelpWindow") help = w;
        ASSERT_NE(help, nullptr);
        const QRect helpFrame = help->frameGeometry();
        EXPECT_FALSE(helpFrame.intersects(dialog->dialogWidget()->frameGeometry())) << x;
        // The available geometry leaves out task bars and the like. A help window that avoids the
        // dialog by running off the screen therefore fails here.
        EXPECT_TRUE(help->screen()->availableGeometry().contains(helpFrame)) << x;
    }
    TestHost().showHelp(dialog, "KVCLONE.hlp", {HelpRequest::Quit, 0, ""});
    TestHost().destroyModeless(dialog);
    main->destroy();
}

}  // namespace
