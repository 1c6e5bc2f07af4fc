/*
 * Describes the sort dialog as constant data: one choice among three sort keys, a note on blank
 * channels, and the buttons.
 */
#include "platform/dialog.h"
#include "resources/dialogs.h"

namespace {
using K = platform::ControlKind;
constexpr std::uint32_t Group = platform::GroupStart;
}  // namespace

// Only the first radio button starts a group; the two after it belong to the same choice, so keep
// them adjacent.
const platform::DialogTemplate DlgSortChannels{
    "DlgSortChannels",
    "Sort Channels",
    150,
    92,
    false,
    {
        {-1, K::GroupBox, " Sort Memory Channels By ", 6, 4, 138, 50},
        {IdcSortFrequency, K::RadioButton, "Receive &frequency", 12, 15, 120, 10, Group},
        {IdcSortName, K::RadioButton, "&Name", 12, 27, 120, 10},
        {IdcSortComment, K::RadioButton, "&Comment", 12, 39, 120, 10},
        {-1, K::Label, "Blank channels go last.", 6, 58, 138, 8},
        {platform::IDOK, K::DefaultButton, "OK", 6, 72, 44, 14},
        {platform::IDCANCEL, K::PushButton, "Cancel", 53, 72, 44, 14},
        {platform::IDHELP, K::PushButton, "Help", 100, 72, 44, 14},
    }};
