#pragma once
// What a dialog procedure receives: one value per event, in the order the events happen.
#include <cstdint>
#include <functional>
#include <variant>

namespace platform {

class Dialog;
class Canvas;

enum class Notify {
    Clicked,
    DoubleClicked,
    SelectionChanged,
    KillFocus,
    SetFocus,
    Changed,  // an edit field's text changed
};

enum class ScrollCode { LineUp, LineDown, PageUp, PageDown, Top, Bottom, Position, EndScroll };

struct InitDialog {
    std::intptr_t param = 0;
};
struct Command {
    int id = 0;
    Notify notify = Notify::Clicked;
};
struct TimerTick {
    int timerId = 0;
};
struct VerticalScroll {
    int id = 0;
    ScrollCode code = ScrollCode::LineUp;
    int position = 0;
};
struct CloseRequest {};
struct SerialNotify {
    std::uint32_t events = 0;
};
struct DrawItem {
    int id = 0;
    Canvas* canvas = nullptr;
};

using Message = std::variant<InitDialog, Command, TimerTick, VerticalScroll, CloseRequest,
                             SerialNotify, DrawItem>;

// Returns what the procedure made of the message: nonzero when handled (InitDialog: nonzero to
// let the platform set the default focus).
using DialogProc = std::function<std::intptr_t(Dialog&, const Message&)>;

}  // namespace platform
