/*
 * Carries out the program's requests for windows, dialogs, message boxes, help and pictures with
 * Qt widgets, and plugs Qt's serial ports, printing and event handling into the platform layer.
 * What must outlive a single call sits in State, which is built first because it holds the
 * QApplication. Window classes are registered before a main window can be created from them, and
 * the message loop then runs until postQuit. Blocking calls run their dialog in a nested loop and
 * hand the keyboard back to the owner afterwards, while modeless dialogs stay in a list here until
 * destroyModeless removes them.
 */
#include "platform/qt/qt_host.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QGridLayout>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <algorithm>
#include <vector>

#include "platform/clock.h"
#include "platform/ini_profile.h"
#include "platform/qt/qt_accessible.h"
#include "platform/qt/qt_channel_table.h"
#include "platform/qt/qt_dialog.h"
#include "platform/qt/qt_file_dialog.h"
#include "platform/qt/qt_help_window.h"
#include "platform/qt/qt_main_window.h"
#include "platform/qt/qt_picture.h"
#include "platform/qt/qt_picture_window.h"
#include "platform/qt/qt_printer.h"
#include "platform/qt/qt_serial_port.h"
#include "platform/qt/qt_single_instance.h"

namespace platform::qt {
namespace {

// Icon::None and a value outside the enum both end in NoIcon.
QMessageBox::Icon ToQtIcon(Icon icon) {
    switch (icon) {
        case Icon::Stop:
            return QMessageBox::Critical;
        case Icon::Question:
            return QMessageBox::Question;
        case Icon::Exclamation:
            return QMessageBox::Warning;
        case Icon::Information:
            return QMessageBox::Information;
        case Icon::None:
            break;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons ToQtButtons(Buttons buttons) {
    switch (buttons) {
        case Buttons::Ok:
            return QMessageBox::Ok;
        case Buttons::OkCancel:
            return QMessageBox::Ok | QMessageBox::Cancel;
        // Both kinds show the same two buttons; messageBox sets the default button for
        // YesNoDefaultNo afterwards.
        case Buttons::YesNo:
        case Buttons::YesNoDefaultNo:
            return QMessageBox::Yes | QMessageBox::No;
        case Buttons::YesNoCancel:
            return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
        case Buttons::RetryCancel:
            return QMessageBox::Retry | QMessageBox::Cancel;
    }
    return QMessageBox::Ok;
}

// Cancel and any value not listed come back as Cancel, so a result that is no known button never
// counts as consent.
Answer ToAnswer(int button) {
    switch (button) {
        case QMessageBox::Ok:
            return Answer::Ok;
        case QMessageBox::Yes:
            return Answer::Yes;
        case QMessageBox::No:
            return Answer::No;
        case QMessageBox::Retry:
            return Answer::Retry;
        default:
            return Answer::Cancel;
    }
}

// A dialog that has ended gives the keyboard back to its owner, unless the user has gone on to
// another window meanwhile (the help window, say).
void GiveFocusBack(QWidget* owner, const QWidget* ended) {
    // No active window means that no window of this program has the keyboard. The owner is then
    // activated, as it is when the active window is the ended dialog or is hidden; a hidden owner
    // is left alone.
    const QWidget* active = QApplication::activeWindow();
    if (owner && owner->isVisible() && (!active || active == ended || !active->isVisible()))
        owner->window()->activateWindow();
}

// Window managers draw the caption in a bold font, beside the window's icon and three buttons;
// a box only as wide as its text would cut the caption short.
void MakeRoomForCaption(QMessageBox& box) {
    QFont font = box.font();
    font.setBold(true);
    const QFontMetrics metrics(font);
    // The caption's bold width plus eight line heights for the icon and buttons: a caption 100
    // pixels wide in a font 16 high asks for 100 + 128 = 228.
    const int width = metrics.horizontalAdvance(box.windowTitle()) + 8 * metrics.height();
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid) return;
    // A spacer of no height in a new last row across all columns sets a least width without moving
    // the text or buttons. The layout takes ownership of it.
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Minimum),
                  grid->rowCount(), 0, 1, grid->columnCount());
}

}  // namespace

// Members are destroyed in reverse order, so app stands first: widgets may exist only while there
// is a QApplication.
struct QtHost::State {
    State(int& argc, char** argv) : app(argc, argv), settings(IniProfile::defaultPath()) {}
    QApplication app;
    IniProfile settings;
    std::vector<WindowClass> classes;
    std::unique_ptr<QtMainWindow> mainWindow;
    // Held by pointer, so the Dialog* handed to callers stays valid when the vector grows.
    std::vector<std::unique_ptr<QtDialog>> modeless;
    InstanceServer instanceServer;
    std::unique_ptr<HelpWindow> helpWindow;
    QtPrinting printing;
    std::vector<QPointer<QtPictureWindow>> pictureWindows;  // gone once the user closes them
};

QtHost::QtHost(int& argc, char** argv) : state_(std::make_unique<State>(argc, argv)) {
    // The windows close when their procedures say so, never on their own.
    QApplication::setQuitOnLastWindowClosed(false);
    // From here on the QApplication exists, since State was made in the initialiser list; loading
    // the icon needs it.
    InstallAccessibleKinds();
    QApplication::setWindowIcon(MainIcon());
    platform::setSerialPortFactory(platform::qt::createQtSerialPort);
    platform::setSerialDeviceLister(platform::qt::listQtSerialDevices);
    // The platform layer keeps this address into State, so the destructor takes it back before
    // State goes.
    platform::setPrinting(&state_->printing);
    // A busy wait of the program (the clone start waits for every byte) keeps the windows
    // painted and takes the user's clicks, so that Cancel can end a start that finds no cable.
    platform::setEventPump([] { QCoreApplication::processEvents(); });
}

// The windows go here in a fixed order, while State and its QApplication are still whole: dialogs
// before the main window, whose widgets may be their parents.
QtHost::~QtHost() {
    platform::setPrinting(nullptr);
    state_->helpWindow.reset();
    state_->modeless.clear();
    state_->mainWindow.reset();
}

// The copy that answers is one whose createMainWindow listens under the same class name.
RunningCopy QtHost::bringRunningInstanceToFront(const std::string& className,
                                                const std::string& fileToOpen) {
    return AskRunningInstance(className, fileToOpen);
}

// Registering a name again replaces the earlier class. A main window already made keeps its own
// copy and is not affected. A class without a name or a procedure is refused.
bool QtHost::registerWindowClass(const WindowClass& windowClass) {
    if (windowClass.className.empty() || !windowClass.procedure) return false;
    std::erase_if(state_->classes,
                  [&](const auto& c) { return c.className == windowClass.className; });
    state_->classes.push_back(windowClass);
    return true;
}

// Returns nullptr for a class that was not registered. A second call destroys the window made by
// the first, so pointers to that one end there.
MainWindow* QtHost::createMainWindow(const std::string& className, const std::string& caption) {
    auto cls = std::ranges::find_if(state_->classes,
                                    [&](const auto& c) { return c.className == className; });
    if (cls == state_->classes.end()) return nullptr;
    state_->mainWindow = std::make_unique<QtMainWindow>(*cls, caption);
    QtMainWindow* window = state_->mainWindow.get();
    // Another copy of the program that finds this one passes its file here, and the procedure gets
    // it as WindowOpenFile.
    state_->instanceServer.listen(className, window->widget(), [window](const std::string& path) {
        window->deliver(WindowOpenFile{path});
    });
    return state_->mainWindow.get();
}

int QtHost::runMessageLoop() {
    return QApplication::exec();
}

// A quit posted before the loop starts waits in the queue, where a direct exit() would have no
// effect.
void QtHost::postQuit(int exitCode) {
    // Queued, as a quit message is: the loop ends after the message being handled.
    QMetaObject::invokeMethod(
        qApp, [exitCode] { QCoreApplication::exit(exitCode); }, Qt::QueuedConnection);
}

// Blocks until the dialog closes and returns the value given to end(), or -1 when it closed
// without one. The dialog lives on this stack frame, so no pointer to it may be kept after the
// call.
std::intptr_t QtHost::runModal(Window* owner, const DialogTemplate& resource, DialogProc procedure,
                               std::intptr_t param) {
    QtDialog dialog(owner, resource, std::move(procedure), true);
    QWidget* ownerWidget = OwnerWidget(owner);
    dialog.build(ownerWidget);
    // InitDialog arrives before the dialog is shown. A nonzero answer asks for the default focus;
    // zero leaves the focus as the procedure set it.
    const bool focusFirst = dialog.deliver(InitDialog{param});
    // Measured only now, because InitDialog may have changed the texts that need the room.
    dialog.fitToContents();
    if (focusFirst) dialog.setDefaultFocus();
    // A procedure may end the dialog during InitDialog; it is then never shown and its result is
    // returned at once.
    if (!dialog.ended()) {
        ExecBesideHelp(*dialog.dialogWidget());
        GiveFocusBack(ownerWidget, dialog.dialogWidget());
    }
    return dialog.ended() ? dialog.result() : -1;
}

void QtHost::runChannelTable(Window* owner, TableContent& content) {
    QtChannelTable table(owner, content);
    table.exec();
    GiveFocusBack(OwnerWidget(owner), table.widget());
}

void QtHost::showPictureWindow(Window* owner, std::unique_ptr<PictureContent> content) {
    auto& windows = state_->pictureWindows;
    // Closed windows leave null pointers behind; they must go before the loop below dereferences
    // each entry.
    std::erase_if(windows, [](const QPointer<QtPictureWindow>& w) { return w.isNull(); });
    // Read before content is moved into the new window.
    const QString caption = ToQt(content->caption());
    // The caption identifies a picture: asking for one already on the screen raises that window
    // and drops the new content.
    for (const auto& w : windows)
        if (w->windowTitle() == caption) return w->bringToFront();
    // The list only watches this window and does not own it; its QPointer turns null when the
    // window is deleted.
    auto* window = new QtPictureWindow(owner, std::move(content));
    windows.emplace_back(window);
    window->bringToFront();
    window->setFocus();
}

std::vector<std::uint8_t> QtHost::encodePicture(const Picture& picture, PictureFormat format) {
    return EncodePicture(picture, format);
}

Dialog* QtHost::createModeless(Window* owner, const DialogTemplate& resource, DialogProc procedure,
                               std::intptr_t param) {
    // A panel is placed inside the owner's client area, a separate dialog is parented to the
    // owner's window. An owner that is null or holds no widget gives no parent, which only a
    // separate dialog can do without.
    auto* holder = dynamic_cast<WidgetHolder*>(owner);
    QWidget* parent =
        holder ? (resource.child ? holder->clientWidget() : holder->widget()) : nullptr;
    if (resource.child && !parent) return nullptr;
    auto& dialog = state_->modeless.emplace_back(
        std::make_unique<QtDialog>(owner, resource, std::move(procedure), false));
    // The reference into the vector would dangle if the procedure opened another modeless dialog
    // during InitDialog; the pointer to the object itself stays good.
    QtDialog* d = dialog.get();
    d->build(parent);
    const bool focusFirst = d->deliver(InitDialog{param});
    d->fitToContents();
    if (focusFirst) d->setDefaultFocus();
    // A dialog ended during InitDialog stays hidden, but it is still returned and stays in the
    // list until destroyModeless.
    if (!d->ended() && d->dialogWidget()) d->dialogWidget()->show();
    return d;
}

// Silences the dialog at once but frees it later. A pointer that is not in the list is ignored.
void QtHost::destroyModeless(Dialog* dialog) {
    auto& all = state_->modeless;
    auto it = std::ranges::find_if(all, [&](const auto& d) { return d.get() == dialog; });
    if (it == all.end()) return;
    (*it)->retire();
    // Freed from the loop: the procedure that asked may still be running.
    QMetaObject::invokeMethod(
        qApp,
        [this, dialog] {
            // Searched again by address, because the list may have changed since the call was
            // queued and the iterator would be stale.
            std::erase_if(state_->modeless, [&](const auto& d) { return d.get() == dialog; });
        },
        Qt::QueuedConnection);
}

Answer QtHost::messageBox(Window* owner, const std::string& text, const std::string& caption,
                          Icon icon, Buttons buttons) {
    // An empty title would show the program's name instead; a blank one shows nothing.
    QWidget* ownerWidget = OwnerWidget(owner);
    QMessageBox box(ToQtIcon(icon), caption.empty() ? " " : ToQt(caption), ToQt(text),
                    ToQtButtons(buttons), ownerWidget);
    box.setObjectName("MessageBox");
    // Enter then answers No, so a Yes takes a deliberate choice.
    if (buttons == Buttons::YesNoDefaultNo) box.setDefaultButton(QMessageBox::No);
    MakeRoomForCaption(box);
    const int button = ExecBesideHelp(box);
    GiveFocusBack(ownerWidget, &box);
    return ToAnswer(button);
}

void QtHost::beep() {
    QApplication::beep();
}

SystemMetrics QtHost::metrics() const {
    // Width and height of the border are the same constant that QtDialog uses for its panels, so
    // layout sums done with these metrics match the real panels.
    return {QtDialog::kPanelBorder, QtDialog::kPanelBorder};
}

Rect QtHost::screen() const {
    QScreen* s = QGuiApplication::primaryScreen();
    // The area left free by taskbars and docks; 640 by 480 stands in when there is no screen.
    return s ? ToRect(s->availableGeometry()) : Rect{0, 0, 640, 480};
}

FileDialogResult QtHost::chooseFile(Window* owner, const FileDialogRequest& request) {
    QWidget* ownerWidget = OwnerWidget(owner);
    FileDialogResult result = ChooseFile(ownerWidget, request);
    // The file dialog is already destroyed here, so there is no ended window to compare with.
    GiveFocusBack(ownerWidget, nullptr);
    return result;
}

void QtHost::showHelp(Window* owner, const std::string& helpFile, const HelpRequest& request) {
    // Handled before the window is made, so that quitting help never opens it.
    if (request.kind == HelpRequest::Quit) {
        if (state_->helpWindow) state_->helpWindow->close();
        return;
    }
    // A bare name is one of the help files that lie beside the program.
    QString path = ToQt(helpFile);
    // "a.hlp" becomes a path in the program's directory; a name with either kind of slash is taken
    // as it is.
    if (!path.contains('/') && !path.contains('\\'))
        path = QDir(QCoreApplication::applicationDirPath()).filePath(path);
    if (!state_->helpWindow) state_->helpWindow = std::make_unique<HelpWindow>();
    // Beside the main window and the dialog asking for help, which may be the wider of the two,
    // so that the help covers neither.
    QRect beside;
    // The rectangles are united: one spanning 100 to 700 across and one 300 to 900 give 100 to
    // 900. With neither visible the rectangle stays null.
    for (const QWidget* w :
         {state_->mainWindow ? state_->mainWindow->widget() : nullptr, OwnerWidget(owner)})
        if (w && w->isVisible()) beside |= w->frameGeometry();
    state_->helpWindow->open(FromQt(path), request, beside);
}

std::string QtHost::modulePath() const {
    return FromQt(QCoreApplication::applicationFilePath());
}

Profile& QtHost::profile() {
    return state_->settings;
}

}  // namespace platform::qt
