#include "settings_report.h"

#include <cstring>
#include <string>

#include "model/dial_text.h"
#include "model/image_map.h"
#include "model/settings_fields.h"
#include "platform/text.h"
#include "radio/radio.h"

namespace {

using platform::Trimmed;

// A stored value that no entry names is shown as the number itself.
std::string Unnamed(int value) {
    return "(value " + std::to_string(value) + ")";
}

void PrintPanelSettings(std::ostream& out, const std::uint8_t* image) {
    for (const PanelCheckBox& box : PanelCheckBoxes())
        out << box.text << ": " << (box.field.Read(image) == box.checkedValue ? "on" : "off")
            << '\n';
    for (const PanelList& list : PanelLists()) {
        const int index = list.field.Read(image);
        const bool named = index < static_cast<int>(list.entries.size());
        out << list.label << ": " << (named ? list.entries[index] : Unnamed(index)) << '\n';
    }
    for (const PanelRadioGroup& group : PanelRadioGroups()) {
        const int value = group.field.Read(image);
        const PanelButton* button = ButtonForValue(group, value);
        out << Trimmed(group.title) << ": " << (button ? button->text : Unnamed(value)) << '\n';
    }
    const char* comment = reinterpret_cast<const char*>(image + layout::kSettingsComment);
    out << kCommentLabel << ": " << Trimmed(std::string(comment, strnlen(comment, kCommentLength)))
        << '\n';
}

void PrintAutoDial(std::ostream& out, const std::uint8_t* block) {
    CRadio& radio = theRadio();
    const int selected = DialSelectionIndex(radio.GetDialSelection(block));
    out << "Auto dial selected: "
        << (selected >= 0 ? std::to_string(selected + 1) : std::string("none")) << '\n';
    for (int m = 0; m < kDialMemories; ++m) {
        std::string digits;
        radio.GetDialNumber(block, m, digits);
        out << "Auto dial " << m + 1 << ": " << DisplayDialNumber(digits, true) << '\n';
    }
}

}  // namespace

void PrintSettingsReport(std::ostream& out, const std::uint8_t* block) {
    PrintPanelSettings(out, ImageOf(block));
    PrintAutoDial(out, block);
}
