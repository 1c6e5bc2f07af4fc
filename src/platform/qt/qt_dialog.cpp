/*
 * Turns a dialog template into Qt widgets and runs them under a dialog procedure that receives
 * messages and answers through control ids. build() makes the controls, places them in dialog
 * units and enlarges the whole dialog until their texts fit. User actions reach the procedure
 * through deliver(), from Qt signals or from the key, close and focus events of DialogWidget; the
 * procedure acts back through methods that look a widget up by id in controls_. The object starts
 * without a widget, so build() must come first, and once end() or retire() has run deliver()
 * passes nothing on.
 */
#include "platform/qt/qt_dialog.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>

#include "platform/main_window.h"
#include "platform/qt/qt_accessible.h"
#include "platform/qt/qt_controls.h"
#include "platform/qt/qt_tab_order.h"
#include "platform/qt/qt_tab_stops.h"
#include "platform/qt/qt_text_room.h"

namespace platform::qt {

// While one lives, signals of the controls come from the procedure's own changes.
class QtDialog::Quiet {
  public:
    // A count, not a flag, so that scopes may nest: notifications resume when the outermost one
    // ends. The const_cast lets a Quiet be made from a const dialog.
    explicit Quiet(const QtDialog& d) : count_(const_cast<QtDialog&>(d).quiet_) { ++count_; }
    ~Quiet() { --count_; }
    // A copy would lower the count a second time without having raised it.
    Quiet(const Quiet&) = delete;
    Quiet& operator=(const Quiet&) = delete;

  private:
    int& count_;
};

namespace {

// The dialog font is the one the desktop gives the application, in the user's size; dialog
// units follow its metrics, so the dialogs grow with it.
QFont DialogFont() {
    return QApplication::font();
}

// Qt reports a point size of -1 for a font that was sized in pixels, so the size is copied in the
// unit in which the given font has one.
QFont FixedPitchFont(const QFont& like) {
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    if (like.pointSizeF() > 0)
        font.setPointSizeF(like.pointSizeF());
    else
        font.setPixelSize(like.pixelSize());
    return font;
}

// Growth factors are kept in thousandths, so that a dialog at its described size is laid out
// with exact integer dialog units.
constexpr int kUnscaled = 1000;

// Multiplies before it divides, so that the fraction is cut off once, at the end; long long holds
// the product. For example 50 units at base 7, divisor 4 and growth 1000 give 350000 / 4000 = 87
// pixels, and at growth 1100 they give 385000 / 4000 = 96.
int Grown(int units, int base, int divisor, int grow) {
    return static_cast<int>(static_cast<long long>(units) * base * grow / (divisor * kUnscaled));
}

// A null widget fails each cast and gives an empty string, which text() relies on for an id
// without a control.
QString TextOf(const QWidget* w) {
    if (auto* label = qobject_cast<const QLabel*>(w)) return label->text();
    if (auto* edit = qobject_cast<const QLineEdit*>(w)) return edit->text();
    if (auto* button = qobject_cast<const QAbstractButton*>(w)) return button->text();
    if (auto* box = qobject_cast<const QGroupBox*>(w)) return box->title();
    if (auto* combo = qobject_cast<const QComboBox*>(w)) return combo->currentText();
    return {};
}

Qt::Alignment Horizontal(std::uint32_t style) {
    if (style & Centered) return Qt::AlignHCenter;
    if (style & RightAligned) return Qt::AlignRight;
    return Qt::AlignLeft;
}

}  // namespace

DialogWidget::DialogWidget(QtDialog& dialog, QWidget* parent, bool child)
    : QDialog(parent, child ? Qt::Widget
                            : Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                  Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      dialog_(dialog),
      child_(child) {
    if (!child) return;
    setWindowFlags(Qt::Widget);  // QDialog turns a window type of 0 into a dialog window
    // A child widget lets its parent's background show through unless it fills its own.
    setAutoFillBackground(true);
}

void DialogWidget::keyPressEvent(QKeyEvent* event) {
    // The keys a dialog handles itself: Enter presses the default button, Esc cancels, F1
    // presses the Help button.
    const bool plain = !(event->modifiers() & ~Qt::KeypadModifier);
    // The Cancel command goes first, and a close request follows only if it was answered with 0.
    // If the procedure ended the dialog while handling the command, the second deliver() returns
    // at once, so it does not hear of both.
    if (plain && event->key() == Qt::Key_Escape) {
        // A window without a Cancel button closes, as from its title bar; a panel stays.
        if (dialog_.deliver(Command{IDCANCEL, Notify::Clicked}) == 0 && !child_ &&
            !dialog_.resource().control(IDCANCEL))
            dialog_.deliver(CloseRequest{});
    } else if (plain && event->key() == Qt::Key_F1 && dialog_.resource().control(IDHELP)) {
        // F1 is used up here even while Help is disabled; it does not go on to the parent.
        if (dialog_.isEnabled(IDHELP)) dialog_.deliver(Command{IDHELP, Notify::Clicked});
    } else if (plain && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        // Enter on a disabled button just beeps. An id that has no control in the template, such
        // as the IDOK that enterId() falls back on, is delivered all the same.
        const int id = dialog_.enterId();
        if (dialog_.resource().control(id) && !dialog_.isEnabled(id))
            QApplication::beep();
        else
            dialog_.deliver(Command{id, Notify::Clicked});
    } else {
        // Calls QWidget's handler and not QDialog's, whose own treatment of Enter and Esc would
        // act beside the rules above.
        QWidget::keyPressEvent(event);
    }
}

void DialogWidget::closeEvent(QCloseEvent* event) {
    // The procedure decides; a dialog that leaves the close to the platform cancels.
    event->ignore();
    // The event is already ignored, so the window goes away only when the procedure calls end().
    // If it does so during the close request, the Cancel command that would follow is dropped by
    // deliver().
    if (dialog_.deliver(CloseRequest{}) == 0) dialog_.deliver(Command{IDCANCEL, Notify::Clicked});
}

void DialogWidget::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    if (!child_) return;
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    // drawRect() draws its right and bottom lines one pixel beyond the given size, so the
    // rectangle is made smaller by one to keep them inside the widget.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

// Watches the controls on which connectNotifications() installed it: the edit fields, Cancel and
// Help. Leaving any of them goes through focusLeft(), while the arrival of the focus is reported
// for edit fields alone. The event then continues to its widget as usual.
bool DialogWidget::eventFilter(QObject* watched, QEvent* event) {
    // Focus moves to another control of the window are reported; a window that only goes
    // inactive (a message box, another program in front) gives the focus back unchanged.
    if (event->type() == QEvent::FocusOut || event->type() == QEvent::FocusIn) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            if (event->type() == QEvent::FocusOut)
                dialog_.focusLeft(watched);
            else if (qobject_cast<QLineEdit*>(watched))
                dialog_.deliver(Command{dialog_.idOf(watched), Notify::SetFocus});
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Stores its arguments and creates no widget. Until build() has run, deliver() returns 0 and the
// methods that need the window do nothing or give empty values.
QtDialog::QtDialog(Window* owner, const DialogTemplate& resource, DialogProc procedure, bool modal)
    : owner_(owner), resource_(resource), procedure_(std::move(procedure)), modal_(modal) {}

QtDialog::~QtDialog() {
    // Comes first so that events raised while the widgets are destroyed no longer reach the
    // procedure. The direct delete below also covers a modeless widget whose deferred deletion is
    // still queued, as Qt drops events posted to a destroyed object.
    retire();
    delete widget_.data();
}

void QtDialog::build(QWidget* parent) {
    widget_ = new DialogWidget(*this, parent, resource_.child);
    widget_->setObjectName(ToQt(resource_.name));
    const QFont font = DialogFont();
    widget_->setFont(font);
    const QFontMetrics metrics(font);
    // The average width of the letters, as dialog base units have always been measured.
    const QString letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    // The 52 letters divided by 26 give twice the average width, and adding 1 before halving
    // rounds to the nearest pixel. An advance of 338 gives 13, then 14 / 2 = 7 for a true average
    // of 6.5.
    baseX_ = (metrics.horizontalAdvance(letters) / 26 + 1) / 2;
    baseY_ = metrics.height();
    if (!resource_.child) widget_->setWindowTitle(ToQt(resource_.caption));

    for (const auto& c : resource_.controls) {
        // Radio buttons from one GroupStart to the next exclude each other. The first control
        // opens a group even without that style, so makeControl() finds one for every radio
        // button.
        if (c.style & GroupStart || !radioGroup_) {
            radioGroup_ = new QButtonGroup(widget_);
            radioGroup_->setExclusive(true);
        }
        QWidget* w = makeControl(c, widget_);
        if (c.style & Disabled) w->setEnabled(false);
        if (c.style & Hidden) w->setVisible(false);
        if (c.style & FixedPitch) w->setFont(FixedPitchFont(font));
        // Group boxes go behind their siblings; otherwise one created later would lie over the
        // controls inside its frame and take their mouse clicks.
        if (c.kind == ControlKind::GroupBox) w->lower();
        // The entry points into resource_.controls, so that list must not be changed or
        // reallocated while the dialog is in use. The order of controls_ is the template's, which
        // the label buddies, the default focus and the accessible names depend on.
        controls_.push_back({&c, w});
        connectNotifications(c, w);
    }
    // A label's mnemonic moves the focus to the control after it.
    for (std::size_t i = 0; i + 1 < controls_.size(); ++i)
        if (auto* label = qobject_cast<QLabel*>(controls_[i].widget);
            label && label->text().contains('&'))
            label->setBuddy(controls_[i + 1].widget);

    nameForReaders();
    // The controls must have their geometry before the tab order is made from the layout, and
    // before fitToContents() compares their sizes with what their texts need.
    placeControls();
    std::vector<QWidget*> widgets;
    for (const auto& c : controls_) widgets.push_back(c.widget);
    OrderTabsByLayout(widgets, 8 * baseX_ / 4);  // columns at least two characters apart
    for (auto* group : widget_->findChildren<QButtonGroup*>()) TabToTheCheckedButton(*group);
    fitToContents();
}

// Position and size grow by the same factor, so gaps widen along with the controls. Horizontal
// units are quarters of baseX_, vertical ones eighths of baseY_; the border is added in plain
// pixels and does not grow.
QRect QtDialog::pixels(const ControlTemplate& c) const {
    const int b = border();
    return {b + Grown(c.x, baseX_, 4, growX_), b + Grown(c.y, baseY_, 8, growY_),
            Grown(c.width, baseX_, 4, growX_), Grown(c.height, baseY_, 8, growY_)};
}

// Works from the template each time and not from the widgets' present geometry, so repeated calls
// with new growth factors do not add up rounding errors.
void QtDialog::placeControls() {
    for (const auto& [c, w] : controls_) {
        QRect r = pixels(*c);
        // A drop-down list is as tall as its closed field; the template's height includes the
        // list.
        if (auto* combo = qobject_cast<QComboBox*>(w)) r.setHeight(combo->sizeHint().height());
        w->setGeometry(r);
        if (auto* list = qobject_cast<QListWidget*>(w); list && !c->tabStops.empty()) {
            std::vector<int> stops;
            for (int stop : c->tabStops) stops.push_back(Grown(stop, baseX_, 4, growX_));
            // Tab stops must grow with the columns' texts, so the delegate is replaced on each
            // placement. setItemDelegate() does not delete the one before, which would otherwise
            // pile up as a child of the list.
            delete list->itemDelegate();
            list->setItemDelegate(new TabStopDelegate(list, std::move(stops)));
        }
    }
    const int b = border();
    widget_->setFixedSize(Grown(resource_.width, baseX_, 4, growX_) + 2 * b,
                          Grown(resource_.height, baseY_, 8, growY_) + 2 * b);
}

void QtDialog::fitToContents() {
    // Cleared before the work starts, so that a change of text from here on can queue another pass
    // through fitLater().
    fitPending_ = false;
    if (!widget_) return;
    const QSize before = widget_->size();
    // Each control's need as a growth of the whole dialog, which keeps every control where it
    // stands relative to the others: a label still before its field, columns still apart.
    for (int round = 0; round < 3; ++round) {
        int growX = growX_, growY = growY_;
        // Gives the growth at which a control reaches the needed size, rounded up so that Grown()
        // does not cut it short. A control of 50 units at base 7 has 87 pixels; if it needs 95,
        // (95000 + 86) / 87 = 1092, and Grown() then gives 382200 / 4000 = 95. A control of size 0
        // makes no demand, which also avoids dividing by zero.
        auto demand = [](int needed, int has, int grow) {
            return needed > has && has > 0
                       ? std::max(grow,
                                  static_cast<int>(
                                      (static_cast<long long>(needed) * grow + has - 1) / has))
                       : grow;
        };
        for (const auto& [c, w] : controls_) {
            const QSize needed = RoomForText(*w);
            growX = std::max(growX, demand(needed.width(), w->width(), growX_));
            growY = std::max(growY, demand(needed.height(), w->height(), growY_));
        }
        // The border is taken off the panel's width before the comparison, because it is the part
        // that does not grow.
        const int b = border();
        // A panel is as wide as its window's menu bar needs.
        auto* holder = dynamic_cast<WidgetHolder*>(owner_);
        if (resource_.child && holder)
            growX = std::max(
                growX, demand(holder->minimumClientWidth(), widget_->width() - 2 * b, growX_));
        // Ends when no control asks for more. Otherwise the controls are placed and measured
        // again, since wrapped text may need a different height at its new width. Both factors
        // start from their present values, so the dialog can grow here but not shrink.
        if (growX == growX_ && growY == growY_) break;
        growX_ = growX;
        growY_ = growY;
        placeControls();
    }
    // Without a change of size neither the owner's client area nor the dialog's position is
    // touched. A dialog already on screen keeps its top left corner and grows to the right and
    // downwards.
    const QSize grown = widget_->size() - before;
    if (grown.isNull()) return;
    if (resource_.child) {
        // A panel fills its window's client area, its thin border just outside it.
        if (auto* main = dynamic_cast<MainWindow*>(owner_))
            main->setFixedClientSize(widget_->width() - 2 * border(),
                                     widget_->height() - 2 * border());
    } else if (!widget_->isVisible()) {
        // A dialog centred over its owner stays centred as it grows.
        widget_->move(widget_->pos() - QPoint(grown.width() / 2, grown.height() / 2));
    }
}

// Several changes of text within one message lead to a single layout pass: the first queues it and
// the others find fitPending_ set. With widget_ as the context object, Qt drops the call if the
// widget is destroyed before it runs.
void QtDialog::fitLater() {
    if (fitPending_ || !widget_) return;
    fitPending_ = true;
    QMetaObject::invokeMethod(
        widget_, [this] { fitToContents(); }, Qt::QueuedConnection);
}

// Runs again when the text of a label or group box changes, as the spoken texts are worked out
// from all the controls together. The result is read by position, so it needs one entry for each
// control, in the order of controls_.
void QtDialog::nameForReaders() {
    std::vector<std::string> texts;
    for (const auto& c : controls_) texts.push_back(ControlTextFromQt(TextOf(c.widget)));
    const std::vector<AccessibleText> spoken = AccessibleTexts(resource_, texts);
    for (std::size_t i = 0; i < controls_.size(); ++i) {
        QWidget* w = controls_[i].widget;
        // An empty name is not written, which leaves the widget's present accessible name in
        // place; the description is overwritten even when it is empty.
        if (!spoken[i].name.isEmpty()) w->setAccessibleName(spoken[i].name);
        w->setAccessibleDescription(spoken[i].description);
    }
}

QWidget* QtDialog::makeControl(const ControlTemplate& c, QWidget* parent) {
    const QString text = ControlTextToQt(c.text);
    switch (c.kind) {
        case ControlKind::Label: {
            auto* label = new QLabel(text, parent);
            // A QLabel otherwise guesses the format and would show text that looks like markup as
            // rich text.
            label->setTextFormat(Qt::PlainText);
            label->setWordWrap(true);
            label->setAlignment(Horizontal(c.style) | Qt::AlignTop);
            return label;
        }
        case ControlKind::Edit: {
            auto* edit = new QLineEdit(text, parent);
            edit->setReadOnly(c.style & ReadOnly);
            edit->setAlignment(Horizontal(c.style) | Qt::AlignVCenter);
            return edit;
        }
        case ControlKind::PushButton:
        case ControlKind::DefaultButton: {
            auto* button = new QPushButton(text, parent);
            // Push buttons in a QDialog are auto-default from the start, and the default would
            // follow the focus among them. Which button Enter presses is decided by enterId()
            // instead.
            button->setAutoDefault(false);
            button->setDefault(c.kind == ControlKind::DefaultButton);
            return button;
        }
        case ControlKind::CheckBox:
            return new QCheckBox(text, parent);
        case ControlKind::RadioButton: {
            auto* radio = new QRadioButton(text, parent);
            // An explicit group is needed because radio buttons with the same parent would
            // otherwise all exclude one another, across the template's groups.
            radioGroup_->addButton(radio);
            return radio;
        }
        case ControlKind::GroupBox:
            return new QGroupBox(text, parent);
        case ControlKind::ListBox: {
            QListView* list = nullptr;
            if (c.style & LinesOnDemand)
                list = new LineListWidget(parent);
            else
                list = new ListBoxWidget(parent);
            if (c.style & MultiSelect) list->setSelectionMode(QAbstractItemView::ExtendedSelection);
            if (!c.tabStops.empty()) {
                std::vector<int> stops;
                // These are the stops at the described size, before any growth; placeControls()
                // later sets grown ones where the list is a QListWidget.
                for (int stop : c.tabStops) stops.push_back(stop * baseX_ / 4);
                list->setItemDelegate(new TabStopDelegate(list, std::move(stops)));
            }
            return list;
        }
        case ControlKind::DropDownList: {
            auto* combo = new QComboBox(parent);
            // The list of choices holds the choice selected while closed too, where a screen
            // reader looks for the list's value.
            QObject::connect(combo, &QComboBox::currentIndexChanged, combo, [combo](int index) {
                combo->view()->selectionModel()->setCurrentIndex(
                    combo->model()->index(index, 0), QItemSelectionModel::ClearAndSelect);
            });
            return combo;
        }
        case ControlKind::UpDown:
            return new SpinnerWidget(parent, [this, id = c.id](ScrollCode code) {
                deliver(VerticalScroll{id, code, 0});
            });
        case ControlKind::OwnerDraw: {
            // The message carries the address of a canvas that belongs to the current paint, so
            // the procedure must draw during this delivery and not keep the pointer.
            auto* drawn = new OwnerDrawWidget(parent, [this, id = c.id](Canvas& canvas) {
                deliver(DrawItem{id, &canvas});
            });
            // The property's presence is what marks the control as a meter: setMeter() ignores a
            // widget on which it was not set here.
            if (c.style & Meter) drawn->setProperty(kMeterValue, 0);
            return drawn;
        }
    }
    // A kind not handled above still gets a plain widget, so that controls_ keeps one entry for
    // each control of the template.
    return new QWidget(parent);
}

void QtDialog::connectNotifications(const ControlTemplate& c, QWidget* w) {
    const int id = c.id;
    // Qt does not emit clicked, textEdited or activated for setChecked(), setText() or
    // setCurrentIndex(), but a list's selectionChanged fires for the procedure's own changes too.
    // The count kept by Quiet holds those back.
    auto notify = [this, id](Notify n) {
        if (quiet_ == 0) deliver(Command{id, n});
    };
    if (auto* button = qobject_cast<QAbstractButton*>(w))
        QObject::connect(button, &QAbstractButton::clicked, widget_,
                         [notify] { notify(Notify::Clicked); });
    if (auto* edit = qobject_cast<QLineEdit*>(w)) {
        QObject::connect(edit, &QLineEdit::textEdited, widget_,
                         [notify] { notify(Notify::Changed); });
        edit->installEventFilter(widget_);
    }
    // With the filter on Cancel and Help too, focusLeft() learns when the focus leaves these
    // buttons and not just when it leaves a field.
    if (id == IDCANCEL || id == IDHELP) w->installEventFilter(widget_);
    // The connection below is to the selection model the list has now. Qt gives a view a new one
    // when its model is replaced, so a list must keep the model it was built with.
    if (auto* list = qobject_cast<QListView*>(w)) {
        QObject::connect(list, &QAbstractItemView::doubleClicked, widget_,
                         [notify] { notify(Notify::DoubleClicked); });
        // The selection, not the current line: focus alone makes a line current.
        QObject::connect(list->selectionModel(), &QItemSelectionModel::selectionChanged, widget_,
                         [notify] { notify(Notify::SelectionChanged); });
    }
    if (auto* combo = qobject_cast<QComboBox*>(w)) {
        QObject::connect(combo, &QComboBox::activated, widget_,
                         [notify] { notify(Notify::SelectionChanged); });
    }
}

// The one way to the procedure. The result 0 also means "not handled", on which the key and close
// handlers base their next step, so a dropped message looks to them like an unhandled one.
std::intptr_t QtDialog::deliver(const Message& message) {
    if (retired_ || ended_ || !widget_) return 0;  // an ended dialog hears nothing more
    return procedure_(*this, message);
}

void QtDialog::setDefaultFocus() {
    for (const auto& c : controls_) {
        QWidget* w = c.widget;
        // isHidden() tells whether the control itself was hidden, so the test also works before
        // the dialog is shown, when isVisible() would be false for every control.
        if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && !w->isHidden()) {
            w->setFocus(Qt::TabFocusReason);
            if (auto* edit = qobject_cast<QLineEdit*>(w)) edit->selectAll();
            return;
        }
    }
}

void QtDialog::retire() {
    // Set before hide(), so that focus changes caused by hiding are not delivered. A modeless
    // widget is deleted later from the event loop, as this may run inside one of its own events; a
    // modal one is only hidden and stays until the destructor.
    retired_ = true;
    for (auto& [id, timer] : timers_) delete timer.data();
    timers_.clear();
    if (widget_) {
        widget_->hide();
        if (!modal_) widget_->deleteLater();
    }
}

int QtDialog::enterId() const {
    // A focused push button comes before the template's default button. Check boxes and radio
    // buttons are not QPushButtons, so Enter on them presses the default one.
    if (auto* button = qobject_cast<QPushButton*>(widget_->focusWidget()))
        if (const int id = idOf(button); id != -1) return id;
    for (const auto& c : controls_)
        if (c.resource->kind == ControlKind::DefaultButton) return c.resource->id;
    return IDOK;
}

// The widget taking the focus is already the application's focus widget when the one losing it
// hears of it.
void QtDialog::focusLeft(const QObject* control) {
    // moved() is told the id being left, whether it is a field, and the id that now has the focus,
    // which is -1 outside this dialog's controls. A nonzero answer is the id to report, and that
    // one is delivered rather than `from`.
    const int from = idOf(control);
    if (from == -1) return;
    const bool field = qobject_cast<const QLineEdit*>(control) != nullptr;
    if (const int left = heldFocusLoss_.moved(from, field, idOf(QApplication::focusWidget())))
        deliver(Command{left, Notify::KillFocus});
}

int QtDialog::idOf(const QObject* control) const {
    for (const auto& c : controls_)
        if (c.widget == control) return c.resource->id;
    return -1;
}

// Where controls share an id, the first in the template is found and the others cannot be reached
// by it. An unknown id gives null, which the callers' casts and tests turn into doing nothing.
QWidget* QtDialog::control(int id) const {
    for (const auto& c : controls_)
        if (c.resource->id == id) return c.widget;
    return nullptr;
}

// --- Window ---

void QtDialog::setCaption(const std::string& text) {
    if (widget_) widget_->setWindowTitle(ToQt(text));
}

std::string QtDialog::caption() const {
    return widget_ ? FromQt(widget_->windowTitle()) : "";
}

Rect QtDialog::frame() const {
    if (!widget_) return {};
    if (resource_.child) return ScreenRect(widget_);
    QRect r = widget_->frameGeometry();
    // While the window is hidden its corner comes from pos(), which is what move() sets, and not
    // from the frame geometry.
    return ToRect(QRect(widget_->isVisible() ? r.topLeft() : widget_->pos(), r.size()));
}

Rect QtDialog::clientArea() const {
    if (!widget_) return {};
    Rect r = ScreenRect(widget_);
    const int b = border();
    return {r.left + b, r.top + b, r.right - b, r.bottom - b};
}

void QtDialog::move(int x, int y) {
    // A panel is not a window, so Qt takes these coordinates relative to its parent, whereas
    // frame() answers in screen coordinates.
    if (widget_) widget_->move(x, y);
}

void QtDialog::bringToFront() {
    if (!widget_) return;
    // For a panel this is the window that holds it, as a child widget cannot be activated by
    // itself.
    QWidget* top = widget_->window();
    top->raise();
    top->activateWindow();
}

void QtDialog::setFocus() {
    if (!widget_) return;
    // Qt remembers which child had the focus last. Going back to it leaves a field's selection
    // alone, while the first focus through setDefaultFocus() selects the whole text.
    QWidget* last = widget_->focusWidget();
    if (last && widget_->isAncestorOf(last))
        last->setFocus(Qt::OtherFocusReason);
    else
        setDefaultFocus();
}

// --- Dialog ---

void QtDialog::setText(int id, const std::string& text) {
    Quiet quiet(*this);
    QWidget* w = control(id);
    const QString t = ControlTextToQt(text);
    if (auto* label = qobject_cast<QLabel*>(w)) label->setText(t);
    if (auto* edit = qobject_cast<QLineEdit*>(w)) edit->setText(t);
    if (auto* button = qobject_cast<QAbstractButton*>(w)) button->setText(t);
    if (auto* box = qobject_cast<QGroupBox*>(w)) box->setTitle(t);
    // These texts can serve as names for other controls, so the accessible names are worked out
    // anew.
    if (qobject_cast<QLabel*>(w) || qobject_cast<QGroupBox*>(w)) nameForReaders();
    fitLater();
}

std::string QtDialog::text(int id) const {
    return ControlTextFromQt(TextOf(control(id)));
}

void QtDialog::setTextLimit(int id, int characters) {
    // Zero or less lifts the limit to 32767, the maximum a QLineEdit starts with.
    if (auto* edit = qobject_cast<QLineEdit*>(control(id)))
        edit->setMaxLength(characters > 0 ? characters : 32767);
}

void QtDialog::setCheck(int id, bool checked) {
    Quiet quiet(*this);
    auto* button = qobject_cast<QAbstractButton*>(control(id));
    if (!button) return;
    // An exclusive group keeps one button checked; unchecking the last one needs it lifted.
    QButtonGroup* group = button->group();
    const bool exclusive = group && group->exclusive();
    if (exclusive && !checked) group->setExclusive(false);
    button->setChecked(checked);
    if (exclusive && !checked) group->setExclusive(true);
}

bool QtDialog::isChecked(int id) const {
    auto* button = qobject_cast<QAbstractButton*>(control(id));
    return button && button->isChecked();
}

void QtDialog::enable(int id, bool enabled) {
    if (QWidget* w = control(id)) w->setEnabled(enabled);
}

bool QtDialog::isEnabled(int id) const {
    QWidget* w = control(id);
    // Asks for the control's state within the dialog, so a control does not count as disabled
    // merely because the whole window is.
    return w && w->isEnabledTo(widget_);
}

void QtDialog::show(int id, bool visible) {
    if (QWidget* w = control(id)) w->setVisible(visible);
}

void QtDialog::focusControl(int id) {
    QWidget* w = control(id);
    if (!w || !w->isEnabled() || w->isHidden()) return;  // greyed or hidden: the focus stays
    w->setFocus(Qt::OtherFocusReason);
    if (auto* edit = qobject_cast<QLineEdit*>(w)) edit->selectAll();
}

void QtDialog::redraw(int id) {
    if (QWidget* w = control(id)) w->update();
}

// Stores the value and announces it to assistive technology. It does not repaint the control; that
// takes a call of redraw().
void QtDialog::setMeter(int id, int percent) {
    QWidget* w = control(id);
    if (!w || !w->property(kMeterValue).isValid()) return;
    w->setProperty(kMeterValue, percent);
    QAccessibleValueChangeEvent event(w, percent);
    QAccessible::updateAccessibility(&event);
}

int QtDialog::addItem(int id, const std::string& text) {
    // Other controls, lists on demand among them, take no items and give -1.
    if (!qobject_cast<QListWidget*>(control(id)) && !qobject_cast<QComboBox*>(control(id)))
        return -1;
    const int index = itemCount(id);
    insertItem(id, index, text);
    return index;
}

void QtDialog::insertItem(int id, int index, const std::string& text) {
    Quiet quiet(*this);
    const int count = itemCount(id);
    // An index outside 0 to count appends the item at the end.
    if (index < 0 || index > count) index = count;
    QWidget* w = control(id);
    if (auto* list = qobject_cast<QListWidget*>(w)) list->insertItem(index, ControlTextToQt(text));
    if (auto* combo = qobject_cast<QComboBox*>(w)) {
        // Qt makes the first item of an empty combo box current; a dialog's stays unselected.
        const bool none = combo->currentIndex() < 0;
        combo->insertItem(index, ControlTextToQt(text));
        if (none) combo->setCurrentIndex(-1);
        fitLater();
    }
}

void QtDialog::deleteItem(int id, int index) {
    Quiet quiet(*this);
    if (index < 0 || index >= itemCount(id)) return;
    QWidget* w = control(id);
    // ListBoxWidget declares no Q_OBJECT, so qobject_cast cannot tell it from a QListWidget and
    // dynamic_cast is used; the same holds for LineListWidget.
    if (auto* list = dynamic_cast<ListBoxWidget*>(w)) list->removeRow(index);
    if (auto* combo = qobject_cast<QComboBox*>(w)) {
        // The selected item takes the selection with it, as in the list box.
        if (combo->currentIndex() == index) combo->setCurrentIndex(-1);
        combo->removeItem(index);
    }
}

void QtDialog::clearItems(int id) {
    Quiet quiet(*this);
    QWidget* w = control(id);
    if (auto* list = qobject_cast<QListWidget*>(w)) list->clear();
    if (auto* lines = dynamic_cast<LineListWidget*>(w)) lines->lines().setLines(0, {});
    if (auto* combo = qobject_cast<QComboBox*>(w)) combo->clear();
}

int QtDialog::itemCount(int id) const {
    QWidget* w = control(id);
    if (auto* list = qobject_cast<QListView*>(w)) return list->model()->rowCount();
    if (auto* combo = qobject_cast<QComboBox*>(w)) return combo->count();
    return 0;
}

std::string QtDialog::itemText(int id, int index) const {
    QWidget* w = control(id);
    if (auto* list = qobject_cast<QListView*>(w); list && index >= 0 && index < itemCount(id))
        return ControlTextFromQt(list->model()->index(index, 0).data().toString());
    if (auto* combo = qobject_cast<QComboBox*>(w); combo && index >= 0 && index < combo->count())
        return ControlTextFromQt(combo->itemText(index));
    return "";
}

int QtDialog::selection(int id) const {
    QWidget* w = control(id);
    if (auto* list = dynamic_cast<ListBoxWidget*>(w)) return list->selectedRow();
    if (auto* combo = qobject_cast<QComboBox*>(w)) return combo->currentIndex();
    // A list on demand may have several lines selected; the answer is then the lowest, as
    // selectedItems() sorts them.
    if (const std::vector<int> lines = selectedItems(id); !lines.empty()) return lines.front();
    return kNoSelection;
}

void QtDialog::setSelection(int id, int index) {
    Quiet quiet(*this);
    QWidget* w = control(id);
    if (auto* list = dynamic_cast<ListBoxWidget*>(w)) list->selectRow(index);
    if (auto* combo = qobject_cast<QComboBox*>(w))
        combo->setCurrentIndex(index >= 0 && index < combo->count() ? index : -1);
}

std::vector<int> QtDialog::selectedItems(int id) const {
    std::vector<int> lines;
    // By ranges: Select All over a million lines is one range, not a million indexes.
    if (auto* list = qobject_cast<QListView*>(control(id)))
        for (const QItemSelectionRange& range : list->selectionModel()->selection())
            for (int row = range.top(); row <= range.bottom(); ++row) lines.push_back(row);
    // The ranges come in no promised order: 7 to 9 followed by 2 to 3 would give 7, 8, 9, 2, 3.
    std::sort(lines.begin(), lines.end());
    return lines;
}

void QtDialog::selectItems(int id, int first, int last, bool selected) {
    Quiet quiet(*this);
    auto* list = qobject_cast<QListView*>(control(id));
    if (!list) return;
    // Limits outside the list are cut to it: with 10 items, -5 to 99 becomes 0 to 9. An empty list
    // makes last -1, and the call returns without a change.
    first = std::max(first, 0);
    last = std::min(last, itemCount(id) - 1);
    if (first > last) return;
    const QItemSelection range(list->model()->index(first, 0), list->model()->index(last, 0));
    list->selectionModel()->select(
        range, selected ? QItemSelectionModel::Select : QItemSelectionModel::Deselect);
}

void QtDialog::setLines(int id, int count, std::function<std::string(int)> lineText) {
    Quiet quiet(*this);
    // The model keeps the function and calls it later, whenever a line is drawn or read, so
    // whatever it refers to must live until the lines are set again or cleared.
    if (auto* lines = dynamic_cast<LineListWidget*>(control(id)))
        lines->lines().setLines(count, std::move(lineText));
}

void QtDialog::linesChanged(int id) {
    if (auto* lines = dynamic_cast<LineListWidget*>(control(id))) lines->lines().linesChanged();
}

int QtDialog::topIndex(int id) const {
    auto* list = qobject_cast<QListView*>(control(id));
    if (!list) return 0;
    list->doItemsLayout();  // the scroll range follows the items only once they are laid out
    // The scroll bar's value is used as a line index, which holds as long as the list scrolls by
    // item and not by pixel.
    return list->verticalScrollBar()->value();
}

void QtDialog::setTopIndex(int id, int index) {
    Quiet quiet(*this);
    auto* list = qobject_cast<QListView*>(control(id));
    if (!list) return;
    // setValue() cuts the index to the scroll range, so with the range from before newly added
    // items a valid index could land too early.
    list->doItemsLayout();
    list->verticalScrollBar()->setValue(index);
}

void QtDialog::setRedraw(int id, bool on) {
    QWidget* w = control(id);
    if (!w) return;
    w->setUpdatesEnabled(on);
    if (on) w->update();
}

void QtDialog::flash(int id) {
    if (QWidget* w = control(id)) Flash(w);
}

void QtDialog::startTimer(int timerId, int milliseconds) {
    if (!widget_) return;
    // One timer for each id: starting an id again restarts its timer with the new interval and
    // does not add a second one.
    QPointer<QTimer>& timer = timers_[timerId];
    if (!timer) {
        timer = new QTimer(widget_);
        QObject::connect(timer, &QTimer::timeout, widget_,
                         [this, timerId] { deliver(TimerTick{timerId}); });
    }
    timer->start(milliseconds);
}

bool QtDialog::timerRunning(int timerId) const {
    auto it = timers_.find(timerId);
    // An entry can outlive its running timer, because end() stops the timers but leaves them in
    // the map.
    return it != timers_.end() && it->second && it->second->isActive();
}

void QtDialog::stopTimer(int timerId) {
    auto it = timers_.find(timerId);
    if (it == timers_.end()) return;
    delete it->second.data();
    timers_.erase(it);
}

// The message is copied and delivered from the event loop, after the current handler has returned.
// deliver() checks the dialog's state at that moment, so a message posted before end() but not yet
// delivered is dropped.
void QtDialog::post(const Message& message) {
    if (widget_)
        QMetaObject::invokeMethod(
            widget_, [this, message] { deliver(message); }, Qt::QueuedConnection);
}

void QtDialog::end(std::intptr_t result) {
    // The first result stands; a second call changes nothing.
    if (ended_ || !widget_) return;
    // Set before the window closes, so that the focus changes this causes stay unheard. The 0
    // given to done() carries no meaning, as the dialog's answer is in result_.
    ended_ = true;
    result_ = result;
    for (auto& [id, timer] : timers_)
        if (timer) timer->stop();
    if (modal_)
        widget_->done(0);
    else
        widget_->hide();
}

}  // namespace platform::qt
