#pragma once
// The set-mode settings the panel shows, as data: which control shows which bits of which
// byte of the clone image, with the texts of its entries. The panel and the console report
// both read these tables.
#include <cstdint>
#include <span>

// A field of one or more bits in one byte of the clone image.
struct ImageField {
    int offset;         // clone image offset
    int shift;          // lowest bit of the field
    std::uint8_t mask;  // the field's bits before shifting, e.g. 0x03 for two bits

    int Read(const std::uint8_t* image) const { return (image[offset] >> shift) & mask; }
    // Writes the value and keeps the byte's other bits; true when the field changed.
    bool Store(std::uint8_t* image, int value) const;
};

struct PanelCheckBox {
    int id;
    const char* text;
    ImageField field;
    int checkedValue;  // the field's value while the box is checked
};

struct PanelButton {
    int id;
    const char* text;
    int value;
};

struct PanelRadioGroup {
    int groupId;
    const char* title;
    ImageField field;
    std::span<const PanelButton> buttons;
};

// A drop-down list whose byte holds the index of the selected entry.
struct PanelList {
    int id;
    const char* label;
    ImageField field;
    std::span<const char* const> entries;
};

std::span<const PanelCheckBox> PanelCheckBoxes();
std::span<const PanelRadioGroup> PanelRadioGroups();
std::span<const PanelList> PanelLists();

inline constexpr int kCommentField = 124;
inline constexpr const char* kCommentLabel = "Comment";
inline constexpr int kCommentLength = 16;  // stored padded with blanks to this length

// The button of a group that shows the value, or nullptr when the value has none.
const PanelButton* ButtonForValue(const PanelRadioGroup& group, int value);
