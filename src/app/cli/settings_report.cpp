/*
 * Turns a data block into a list of label and value pairs, and prints that list as lines. The
 * panel's settings are read from the block's image through field descriptions, the auto-dial
 * entries through the radio object. Both steps append to one report, so the order of the calls is
 * the order of the output. Values stay in the program's own text encoding until they are printed,
 * when they become UTF-8.
 */
#include "settings_report.h"

#include <cstring>
#include <string>

#include "model/dial_text.h"
#include "model/image_map.h"
#include "model/settings_fields.h"
#include "platform/text.h"
#include "platform/text_encoding.h"
#include "radio/radio.h"

namespace {

using platform::Trimmed;

// A stored value that no entry names is shown as the number itself.
std::string Unnamed(int value) {
    return "(value " + std::to_string(value) + ")";
}

void ReportPanelSettings(SettingsReport& out, const std::uint8_t* image) {
    for (const PanelCheckBox& box : PanelCheckBoxes())
        out.emplace_back(box.text, box.field.Read(image) == box.checkedValue ? "on" : "off");
    for (const PanelList& list : PanelLists()) {
        const int index = list.field.Read(image);
        // The stored index may lie past the list's entries: with three entries, 2 shows the last
        // one and 3 shows "(value 3)".
        const bool named = index < static_cast<int>(list.entries.size());
        out.emplace_back(list.label, named ? list.entries[index] : Unnamed(index));
    }
    for (const PanelRadioGroup& group : PanelRadioGroups()) {
        const int value = group.field.Read(image);
        const PanelButton* button = ButtonForValue(group, value);
        out.emplace_back(Trimmed(group.title), button ? button->text : Unnamed(value));
    }
    // A comment that fills its whole field has no terminating zero, so strnlen stops at
    // kCommentLength.
    const char* comment = reinterpret_cast<const char*>(image + layout::kSettingsComment);
    out.emplace_back(kCommentLabel,
                     Trimmed(std::string(comment, strnlen(comment, kCommentLength))));
}

void ReportAutoDial(CRadio& radio, SettingsReport& out, const std::uint8_t* block) {
    // The index counts from 0 and is negative when nothing is selected; index 0 is shown as "1",
    // matching the labels below.
    const int selected = DialSelectionIndex(radio.GetDialSelection(block));
    out.emplace_back("Auto dial selected",
                     selected >= 0 ? std::to_string(selected + 1) : std::string("none"));
    for (int m = 0; m < kDialMemories; ++m) {
        std::string digits;
        radio.GetDialNumber(block, m, digits);
        out.emplace_back("Auto dial " + std::to_string(m + 1), DisplayDialNumber(digits, true));
    }
}

}  // namespace

SettingsReport ReportSettings(CRadio& radio, const std::uint8_t* block) {
    SettingsReport report;
    ReportPanelSettings(report, ImageOf(block));
    ReportAutoDial(radio, report, block);
    return report;
}

void PrintSettingsReport(CRadio& radio, std::ostream& out, const std::uint8_t* block) {
    for (const auto& [label, value] : ReportSettings(radio, block))
        out << label << ": " << platform::ProgramTextToUtf8(value) << '\n';
}
