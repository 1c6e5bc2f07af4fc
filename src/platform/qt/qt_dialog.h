#pragma once
// A dialog built from its template on Qt widgets. The widgets' signals and events become the
// messages its procedure receives; changes the procedure makes itself report nothing.
#include <QDialog>
#include <QPointer>
#include <QTimer>
#include <map>
#include <vector>

#include "platform/dialog.h"
#include "platform/held_focus_loss.h"
#include "platform/qt/qt_support.h"

class QButtonGroup;

namespace platform::qt {

class QtDialog;

// The dialog window: a top-level dialog, or a panel with a thin border inside another window.
class DialogWidget : public QDialog {
  public:
    DialogWidget(QtDialog& dialog, QWidget* parent, bool child);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QtDialog& dialog_;
    bool child_;
};

class QtDialog : public Dialog, public WidgetHolder {
  public:
    static constexpr int kPanelBorder = 1;

    QtDialog(Window* owner, const DialogTemplate& resource, DialogProc procedure, bool modal);
    ~QtDialog() override;

    // Makes the window and its controls as children of parent (nullptr: no parent).
    void build(QWidget* parent);
    std::intptr_t deliver(const Message& message);
    // Focus on the first control that takes it, as after an InitDialog that asks for it.
    void setDefaultFocus();
    // Grows the dialog where the style and font need more room for a control's text than its
    // described size gives (the described size is the least); never shrinks it.
    void fitToContents();
    // Stops timers and deliveries and lets the widget go; nothing reaches the procedure after.
    void retire();
    bool ended() const { return ended_; }
    std::intptr_t result() const { return result_; }
    DialogWidget* dialogWidget() const { return widget_; }
    // The id of the push button Enter presses: the focused button, else the default button.
    int enterId() const;
    int idOf(const QObject* control) const;
    // A control of the window lost the focus to another: edit fields report it, except to
    // Cancel and Help (HeldFocusLoss).
    void focusLeft(const QObject* control);
    bool timerRunning(int timerId) const;

    // WidgetHolder
    QWidget* widget() const override { return widget_; }

    // Window
    Window* parent() const override { return owner_; }
    void setCaption(const std::string& text) override;
    std::string caption() const override;
    Rect frame() const override;
    Rect clientArea() const override;
    void move(int x, int y) override;
    void bringToFront() override;
    void setFocus() override;

    // Dialog
    const DialogTemplate& resource() const override { return resource_; }
    void setText(int id, const std::string& text) override;
    std::string text(int id) const override;
    void setTextLimit(int id, int characters) override;
    void setCheck(int id, bool checked) override;
    bool isChecked(int id) const override;
    void enable(int id, bool enabled) override;
    bool isEnabled(int id) const override;
    void show(int id, bool visible) override;
    void focusControl(int id) override;
    void redraw(int id) override;
    void setMeter(int id, int percent) override;
    int addItem(int id, const std::string& text) override;
    void insertItem(int id, int index, const std::string& text) override;
    void deleteItem(int id, int index) override;
    void clearItems(int id) override;
    int itemCount(int id) const override;
    std::string itemText(int id, int index) const override;
    int selection(int id) const override;
    void setSelection(int id, int index) override;
    int topIndex(int id) const override;
    void setTopIndex(int id, int index) override;
    void setRedraw(int id, bool on) override;
    void flash(int id) override;
    std::vector<int> selectedItems(int id) const override;
    void selectItems(int id, int first, int last, bool selected) override;
    void setLines(int id, int count, std::function<std::string(int)> lineText) override;
    void linesChanged(int id) override;
    void startTimer(int timerId, int milliseconds) override;
    void stopTimer(int timerId) override;
    void post(const Message& message) override;
    void end(std::intptr_t result) override;

  private:
    struct Control {
        const ControlTemplate* resource;
        QWidget* widget;
    };
    class Quiet;  // marks changes made by the procedure, which report nothing

    QWidget* makeControl(const ControlTemplate& c, QWidget* parent);
    void connectNotifications(const ControlTemplate& c, QWidget* w);
    QRect pixels(const ControlTemplate& c) const;
    void placeControls();
    void fitLater();  // once, after the changes the procedure is making now
    void nameForReaders();
    QWidget* control(int id) const;
    int border() const { return resource_.child ? kPanelBorder : 0; }

    Window* owner_;
    const DialogTemplate& resource_;
    DialogProc procedure_;
    bool modal_;
    QPointer<DialogWidget> widget_;
    std::vector<Control> controls_;
    std::map<int, QPointer<QTimer>> timers_;
    QButtonGroup* radioGroup_ = nullptr;
    HeldFocusLoss heldFocusLoss_;
    int baseX_ = 6;  // dialog base units: average character width and height in pixels
    int baseY_ = 13;
    int growX_ = 1000;  // thousandths: how much wider and taller than described the dialog is
    int growY_ = 1000;
    bool fitPending_ = false;
    int quiet_ = 0;
    bool retired_ = false;
    bool ended_ = false;
    std::intptr_t result_ = -1;
};

}  // namespace platform::qt
