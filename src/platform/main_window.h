#pragma once
// The program's one top-level window with its menu, and the messages its procedure receives.
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "platform/window.h"

namespace platform {

// The keys a desktop binds to its common commands, named apart from any one desktop's keys: each
// platform gives the item the keys its desktop uses (Ctrl+S for Save, say).
enum class StandardKey { None, New, Open, Save, SaveAs, Print, Quit, Undo, Redo, HelpContents };

struct MenuItem {
    std::string text;                     // '&' marks the mnemonic; empty text is a separator
    int id = 0;                           // command id; 0 for popups and separators
    std::vector<MenuItem> items;          // a popup when not empty
    StandardKey key = StandardKey::None;  // the item's shortcut, besides one after a tab
};

struct MenuTemplate {
    std::string name;
    std::vector<MenuItem> popups;
};

struct WindowCommand {
    int id = 0;
};
struct WindowClose {};
struct WindowDestroy {};
struct WindowSetFocus {};
// A later copy of the program was started on this file (a full path).
struct WindowOpenFile {
    std::string path;
};
using WindowMessage =
    std::variant<WindowCommand, WindowClose, WindowDestroy, WindowSetFocus, WindowOpenFile>;

class MainWindow;
// Returns true when the message was handled; otherwise the platform's default applies.
using WindowProc = std::function<bool(MainWindow&, const WindowMessage&)>;

struct WindowClass {
    std::string className;
    std::string iconName;
    const MenuTemplate* menu = nullptr;
    WindowProc procedure;
};

class MainWindow : public Window {
  public:
    virtual const std::string& className() const = 0;
    // The window keeps this client size: the user cannot resize or maximise it.
    virtual void setFixedClientSize(int width, int height) = 0;
    virtual void show() = 0;
    virtual bool isVisible() const = 0;
    virtual void postClose() = 0;  // delivers WindowClose from the message loop
    // A disabled window takes no input, while the program is busy with a job of its own.
    virtual void setEnabled(bool enabled) = 0;
    virtual bool isEnabled() const = 0;
    virtual void destroy() = 0;  // delivers WindowDestroy, then the window is gone
    virtual const MenuTemplate& menu() const = 0;
    // The check mark beside a menu item, for the items that switch something on and off.
    virtual void checkMenuItem(int id, bool checked) = 0;
    virtual bool isMenuChecked(int id) const = 0;
    // Greys a menu item or makes it available again; a greyed item's shortcut does nothing.
    // Every item starts available.
    virtual void enableItem(int id, bool enabled) = 0;
    virtual bool isItemEnabled(int id) const = 0;
    // An item's text, '&' marking its mnemonic, without the shortcut that follows a tab in the
    // template; a new text keeps the item's shortcut.
    virtual void setItemText(int id, const std::string& text) = 0;
    virtual std::string itemText(int id) const = 0;
};

}  // namespace platform
