#pragma once
// A dialog described as data, the way a resource file describes it. Positions and sizes are
// dialog units: a quarter of the average character width across, an eighth of its height down.
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

enum class ControlKind {
    Label,  // static text
    Edit,   // one-line edit field
    PushButton,
    DefaultButton,
    CheckBox,     // auto check box
    RadioButton,  // auto radio button; a group starts at a control with GroupStart
    GroupBox,
    ListBox,
    DropDownList,  // combo box that only offers its list
    UpDown,        // spinner: reports vertical scrolls, holds no value of its own
    OwnerDraw,     // drawn by the dialog procedure on DrawItem
};

enum ControlStyle : std::uint32_t {
    NoStyle = 0,
    Disabled = 1u << 0,
    FixedPitch = 1u << 1,  // fixed-pitch font, for column lists
    GroupStart = 1u << 2,  // first control of a radio-button group
    Hidden = 1u << 3,
    ReadOnly = 1u << 4,
    RightAligned = 1u << 5,
    Centered = 1u << 6,
    MultiSelect = 1u << 7,    // a list whose lines are selected in any number (click, Shift, Ctrl)
    LinesOnDemand = 1u << 8,  // a list whose lines the procedure supplies as they are shown
    Meter = 1u << 9,          // an owner-drawn bar showing how far a task has gone (setMeter)
};

struct ControlTemplate {
    int id = -1;  // -1 for labels and boxes that no procedure addresses
    ControlKind kind = ControlKind::Label;
    std::string text;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    std::uint32_t style = NoStyle;
    std::vector<int> tabStops{};  // a list's tab positions, in dialog units from its left edge
};

struct DialogTemplate {
    std::string name;     // resource name, e.g. "DlgMain"
    std::string caption;  // empty for a child panel
    int width = 0;
    int height = 0;
    bool child = false;  // a panel inside its owner: no caption, thin border
    std::vector<ControlTemplate> controls;

    const ControlTemplate* control(int id) const {
        for (const auto& c : controls)
            if (c.id == id) return &c;
        return nullptr;
    }
};

}  // namespace platform
