// The settings panel: the radio's set-mode settings shown in place, read back into a data
// block when a command needs them.
#include "shell/settings_panel.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

#include "model/data_set.h"
#include "model/image_map.h"
#include "model/settings_fields.h"
#include "model/undo_history.h"
#include "radio/c640.h"

namespace {

std::string StoredComment(const std::uint8_t* image) {
    const char* bytes = reinterpret_cast<const char*>(image + layout::kSettingsComment);
    std::string text(bytes, strnlen(bytes, kCommentLength));
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

// The value of the group's checked button, or -1 when none is checked.
int CheckedValue(const platform::Dialog& panel, const PanelRadioGroup& group) {
    for (const PanelButton& button : group.buttons)
        if (panel.isChecked(button.id)) return button.value;
    return -1;
}

// Stores the panel's settings into the image; true when any of them changed.
bool StorePanel(const platform::Dialog* panel, std::uint8_t* image) {
    bool changed = false;
    for (const PanelCheckBox& box : PanelCheckBoxes()) {
        const int value = panel->isChecked(box.id) ? box.checkedValue : 1 - box.checkedValue;
        changed |= box.field.Store(image, value);
    }
    // A list without a selection and a group without a checked button keep their field.
    for (const PanelList& list : PanelLists()) {
        const int index = panel->selection(list.id);
        if (index != platform::kNoSelection) changed |= list.field.Store(image, index);
    }
    for (const PanelRadioGroup& group : PanelRadioGroups()) {
        const int value = CheckedValue(*panel, group);
        if (value >= 0) changed |= group.field.Store(image, value);
    }
    std::string comment = panel->text(kCommentField).substr(0, kCommentLength);
    comment.resize(kCommentLength, ' ');
    std::uint8_t* stored = image + layout::kSettingsComment;
    if (std::memcmp(stored, comment.data(), kCommentLength) != 0) {
        std::memcpy(stored, comment.data(), kCommentLength);
        changed = true;
    }
    return changed;
}

}  // namespace

void InitSettingsPanel(platform::Dialog& panel) {
    for (const PanelList& list : PanelLists())
        for (const char* entry : list.entries) panel.addItem(list.id, entry);
    panel.setTextLimit(kCommentField, kCommentLength);
}

void SettingsPanel::BufferToPanel(const std::uint8_t* buffer) {
    platform::Dialog* panel = radio_.windows.panel;
    if (!panel) return;
    const std::uint8_t* image = ImageOf(buffer);
    for (const PanelCheckBox& box : PanelCheckBoxes())
        panel->setCheck(box.id, box.field.Read(image) == box.checkedValue);
    // An index beyond the last entry selects nothing.
    for (const PanelList& list : PanelLists()) panel->setSelection(list.id, list.field.Read(image));
    for (const PanelRadioGroup& group : PanelRadioGroups()) {
        const int value = group.field.Read(image);
        for (const PanelButton& button : group.buttons)
            panel->setCheck(button.id, button.value == value);
    }
    panel->setText(kCommentField, StoredComment(image));
}

bool PanelDiffersFrom(const CRadio& radio, const std::uint8_t* buffer) {
    const platform::Dialog* panel = radio.windows.panel;
    if (!panel) return false;
    std::array<std::uint8_t, layout::kImageSize> image;
    std::copy_n(ImageOf(buffer), image.size(), image.begin());
    return StorePanel(panel, image.data());
}

void SettingsPanel::PanelToBuffer(std::uint8_t* buffer) {
    const platform::Dialog* panel = radio_.windows.panel;
    if (!panel || !StorePanel(panel, ImageOf(buffer))) return;
    radio_.file.modified = true;
    if (buffer == radio_.data.RadioBuffer) radio_.data.RecordDataChange();
}
