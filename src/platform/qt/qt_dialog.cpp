#include "platform/qt/qt_dialog.h"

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

#include "platform/qt/qt_controls.h"
#include "platform/qt/qt_tab_order.h"
#include "platform/qt/qt_tab_stops.h"

namespace platform::qt {

// While one lives, signals of the controls come from the procedure's own changes.
class QtDialog::Quiet {
  public:
    explicit Quiet(const QtDialog& d) : count_(const_cast<QtDialog&>(d).quiet_) { ++count_; }
    ~Quiet() { --count_; }
    Quiet(const Quiet&) = delete;
    Quiet& operator=(const Quiet&) = delete;

  private:
    int& count_;
};

namespace {

// The dialog font: the application's sans font at 9 points. Dialog units follow its metrics.
QFont DialogFont() {
    QFont font = QApplication::font();
    font.setPointSize(9);
    return font;
}

QFont FixedPitchFont(const QFont& like) {
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPointSize(like.pointSize());
    return font;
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
    setAutoFillBackground(true);
}

void DialogWidget::keyPressEvent(QKeyEvent* event) {
    // The keys a dialog handles itself: Enter presses the default button, Esc cancels, F1
    // presses the Help button.
    const bool plain = !(event->modifiers() & ~Qt::KeypadModifier);
    if (plain && event->key() == Qt::Key_Escape) {
        // A window without a Cancel button closes, as from its title bar; a panel stays.
        if (dialog_.deliver(Command{IDCANCEL, Notify::Clicked}) == 0 && !child_ &&
            !dialog_.resource().control(IDCANCEL))
            dialog_.deliver(CloseRequest{});
    } else if (plain && event->key() == Qt::Key_F1 && dialog_.resource().control(IDHELP)) {
        if (dialog_.isEnabled(IDHELP)) dialog_.deliver(Command{IDHELP, Notify::Clicked});
    } else if (plain && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        const int id = dialog_.enterId();
        if (dialog_.resource().control(id) && !dialog_.isEnabled(id))
            QApplication::beep();
        else
            dialog_.deliver(Command{id, Notify::Clicked});
    } else {
        QWidget::keyPressEvent(event);
    }
}

void DialogWidget::closeEvent(QCloseEvent* event) {
    // The procedure decides; a dialog that leaves the close to the platform cancels.
    event->ignore();
    if (dialog_.deliver(CloseRequest{}) == 0) dialog_.deliver(Command{IDCANCEL, Notify::Clicked});
}

void DialogWidget::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    if (!child_) return;
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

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

QtDialog::QtDialog(Window* owner, const DialogTemplate& resource, DialogProc procedure, bool modal)
    : owner_(owner), resource_(resource), procedure_(std::move(procedure)), modal_(modal) {}

QtDialog::~QtDialog() {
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
    baseX_ = (metrics.horizontalAdvance(letters) / 26 + 1) / 2;
    baseY_ = metrics.height();
    if (!resource_.child) widget_->setWindowTitle(ToQt(resource_.caption));

    for (const auto& c : resource_.controls) {
        if (c.style & GroupStart || !radioGroup_) {
            radioGroup_ = new QButtonGroup(widget_);
            radioGroup_->setExclusive(true);
        }
        QWidget* w = makeControl(c, widget_);
        w->setGeometry(pixels(c));
        if (c.style & Disabled) w->setEnabled(false);
        if (c.style & Hidden) w->setVisible(false);
        if (c.style & FixedPitch) w->setFont(FixedPitchFont(font));
        if (c.kind == ControlKind::GroupBox) w->lower();
        controls_.push_back({&c, w});
        connectNotifications(c, w);
    }
    // A label's mnemonic moves the focus to the control after it.
    for (std::size_t i = 0; i + 1 < controls_.size(); ++i)
        if (auto* label = qobject_cast<QLabel*>(controls_[i].widget);
            label && label->text().contains('&'))
            label->setBuddy(controls_[i + 1].widget);

    std::vector<QWidget*> widgets;
    for (const auto& c : controls_) widgets.push_back(c.widget);
    OrderTabsByLayout(widgets, 8 * baseX_ / 4);  // columns at least two characters apart
    for (auto* group : widget_->findChildren<QButtonGroup*>()) TabToTheCheckedButton(*group);

    const int b = border();
    widget_->setFixedSize(resource_.width * baseX_ / 4 + 2 * b,
                          resource_.height * baseY_ / 8 + 2 * b);
}

QRect QtDialog::pixels(const ControlTemplate& c) const {
    const int b = border();
    return {b + c.x * baseX_ / 4, b + c.y * baseY_ / 8, c.width * baseX_ / 4,
            c.height * baseY_ / 8};
}

QWidget* QtDialog::makeControl(const ControlTemplate& c, QWidget* parent) {
    const QString text = ControlTextToQt(c.text);
    switch (c.kind) {
        case ControlKind::Label: {
            auto* label = new QLabel(text, parent);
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
            button->setAutoDefault(false);
            button->setDefault(c.kind == ControlKind::DefaultButton);
            return button;
        }
        case ControlKind::CheckBox:
            return new QCheckBox(text, parent);
        case ControlKind::RadioButton: {
            auto* radio = new QRadioButton(text, parent);
            radioGroup_->addButton(radio);
            return radio;
        }
        case ControlKind::GroupBox:
            return new QGroupBox(text, parent);
        case ControlKind::ListBox: {
            auto* list = new ListBoxWidget(parent);
            if (c.style & MultiSelect) list->setSelectionMode(QAbstractItemView::ExtendedSelection);
            if (!c.tabStops.empty()) {
                std::vector<int> stops;
                for (int stop : c.tabStops) stops.push_back(stop * baseX_ / 4);
                list->setItemDelegate(new TabStopDelegate(list, std::move(stops)));
            }
            return list;
        }
        case ControlKind::DropDownList:
            return new QComboBox(parent);
        case ControlKind::UpDown:
            return new SpinnerWidget(parent, [this, id = c.id](ScrollCode code) {
                deliver(VerticalScroll{id, code, 0});
            });
        case ControlKind::OwnerDraw:
            return new OwnerDrawWidget(parent, [this, id = c.id](Canvas& canvas) {
                deliver(DrawItem{id, &canvas});
            });
    }
    return new QWidget(parent);
}

void QtDialog::connectNotifications(const ControlTemplate& c, QWidget* w) {
    const int id = c.id;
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
    if (id == IDCANCEL || id == IDHELP) w->installEventFilter(widget_);
    if (auto* list = qobject_cast<QListWidget*>(w)) {
        QObject::connect(list, &QListWidget::itemDoubleClicked, widget_,
                         [notify] { notify(Notify::DoubleClicked); });
        // The selection, not the current line: focus alone makes a line current.
        QObject::connect(list, &QListWidget::itemSelectionChanged, widget_,
                         [notify] { notify(Notify::SelectionChanged); });
    }
    if (auto* combo = qobject_cast<QComboBox*>(w)) {
        // A drop-down list is as tall as its closed field; the template's height includes the list.
        const QRect r = w->geometry();
        w->setGeometry(r.x(), r.y(), r.width(), combo->sizeHint().height());
        QObject::connect(combo, &QComboBox::activated, widget_,
                         [notify] { notify(Notify::SelectionChanged); });
    }
}

std::intptr_t QtDialog::deliver(const Message& message) {
    if (retired_ || ended_ || !widget_) return 0;  // an ended dialog hears nothing more
    return procedure_(*this, message);
}

void QtDialog::setDefaultFocus() {
    for (const auto& c : controls_) {
        QWidget* w = c.widget;
        if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && !w->isHidden()) {
            w->setFocus(Qt::TabFocusReason);
            if (auto* edit = qobject_cast<QLineEdit*>(w)) edit->selectAll();
            return;
        }
    }
}

void QtDialog::retire() {
    retired_ = true;
    for (auto& [id, timer] : timers_) delete timer.data();
    timers_.clear();
    if (widget_) {
        widget_->hide();
        if (!modal_) widget_->deleteLater();
    }
}

int QtDialog::enterId() const {
    if (auto* button = qobject_cast<QPushButton*>(widget_->focusWidget()))
        if (const int id = idOf(button); id != -1) return id;
    for (const auto& c : controls_)
        if (c.resource->kind == ControlKind::DefaultButton) return c.resource->id;
    return IDOK;
}

// The widget taking the focus is already the application's focus widget when the one losing it
// hears of it.
void QtDialog::focusLeft(const QObject* control) {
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
    return ToRect(QRect(widget_->isVisible() ? r.topLeft() : widget_->pos(), r.size()));
}

Rect QtDialog::clientArea() const {
    if (!widget_) return {};
    Rect r = ScreenRect(widget_);
    const int b = border();
    return {r.left + b, r.top + b, r.right - b, r.bottom - b};
}

void QtDialog::move(int x, int y) {
    if (widget_) widget_->move(x, y);
}

void QtDialog::bringToFront() {
    if (!widget_) return;
    QWidget* top = widget_->window();
    top->raise();
    top->activateWindow();
}

void QtDialog::setFocus() {
    if (!widget_) return;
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
}

std::string QtDialog::text(int id) const {
    QWidget* w = control(id);
    if (auto* label = qobject_cast<QLabel*>(w)) return ControlTextFromQt(label->text());
    if (auto* edit = qobject_cast<QLineEdit*>(w)) return ControlTextFromQt(edit->text());
    if (auto* button = qobject_cast<QAbstractButton*>(w)) return ControlTextFromQt(button->text());
    if (auto* box = qobject_cast<QGroupBox*>(w)) return ControlTextFromQt(box->title());
    if (auto* combo = qobject_cast<QComboBox*>(w)) return ControlTextFromQt(combo->currentText());
    return "";
}

void QtDialog::setTextLimit(int id, int characters) {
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

int QtDialog::addItem(int id, const std::string& text) {
    if (!qobject_cast<QListWidget*>(control(id)) && !qobject_cast<QComboBox*>(control(id)))
        return -1;
    const int index = itemCount(id);
    insertItem(id, index, text);
    return index;
}

void QtDialog::insertItem(int id, int index, const std::string& text) {
    Quiet quiet(*this);
    const int count = itemCount(id);
    if (index < 0 || index > count) index = count;
    QWidget* w = control(id);
    if (auto* list = qobject_cast<QListWidget*>(w)) list->insertItem(index, ControlTextToQt(text));
    if (auto* combo = qobject_cast<QComboBox*>(w)) {
        // Qt makes the first item of an empty combo box current; a dialog's stays unselected.
        const bool none = combo->currentIndex() < 0;
        combo->insertItem(index, ControlTextToQt(text));
        if (none) combo->setCurrentIndex(-1);
    }
}

void QtDialog::deleteItem(int id, int index) {
    Quiet quiet(*this);
    if (index < 0 || index >= itemCount(id)) return;
    QWidget* w = control(id);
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
    if (auto* combo = qobject_cast<QComboBox*>(w)) combo->clear();
}

int QtDialog::itemCount(int id) const {
    QWidget* w = control(id);
    if (auto* list = qobject_cast<QListWidget*>(w)) return list->count();
    if (auto* combo = qobject_cast<QComboBox*>(w)) return combo->count();
    return 0;
}

std::string QtDialog::itemText(int id, int index) const {
    QWidget* w = control(id);
    if (auto* list = qobject_cast<QListWidget*>(w); list && list->item(index))
        return ControlTextFromQt(list->item(index)->text());
    if (auto* combo = qobject_cast<QComboBox*>(w); combo && index >= 0 && index < combo->count())
        return ControlTextFromQt(combo->itemText(index));
    return "";
}

int QtDialog::selection(int id) const {
    QWidget* w = control(id);
    if (auto* list = dynamic_cast<ListBoxWidget*>(w)) return list->selectedRow();
    if (auto* combo = qobject_cast<QComboBox*>(w)) return combo->currentIndex();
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
    if (auto* list = qobject_cast<QListWidget*>(control(id)))
        for (const QModelIndex& index : list->selectionModel()->selectedIndexes())
            lines.push_back(index.row());
    std::sort(lines.begin(), lines.end());
    return lines;
}

void QtDialog::selectItems(int id, int first, int last, bool selected) {
    Quiet quiet(*this);
    auto* list = qobject_cast<QListWidget*>(control(id));
    if (!list) return;
    first = std::max(first, 0);
    last = std::min(last, list->count() - 1);
    if (first > last) return;
    const QItemSelection range(list->model()->index(first, 0), list->model()->index(last, 0));
    list->selectionModel()->select(
        range, selected ? QItemSelectionModel::Select : QItemSelectionModel::Deselect);
}

int QtDialog::topIndex(int id) const {
    auto* list = qobject_cast<QListWidget*>(control(id));
    if (!list) return 0;
    list->doItemsLayout();  // the scroll range follows the items only once they are laid out
    return list->verticalScrollBar()->value();
}

void QtDialog::setTopIndex(int id, int index) {
    Quiet quiet(*this);
    auto* list = qobject_cast<QListWidget*>(control(id));
    if (!list) return;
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
    return it != timers_.end() && it->second && it->second->isActive();
}

void QtDialog::stopTimer(int timerId) {
    auto it = timers_.find(timerId);
    if (it == timers_.end()) return;
    delete it->second.data();
    timers_.erase(it);
}

void QtDialog::post(const Message& message) {
    if (widget_)
        QMetaObject::invokeMethod(
            widget_, [this, message] { deliver(message); }, Qt::QueuedConnection);
}

void QtDialog::end(std::intptr_t result) {
    if (ended_ || !widget_) return;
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
