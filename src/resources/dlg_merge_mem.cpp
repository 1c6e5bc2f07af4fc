/*
 * Lays out the merge dialog from top to bottom in the order of the decision: the source with its
 * counts and filters, the channels that cannot be taken, then the destination and the buttons.
 */
#include "platform/dialog.h"
#include "resources/dialogs.h"

namespace {
using K = platform::ControlKind;
// Used for the radio type line alone; the other labels keep the default alignment.
constexpr std::uint32_t Centered = platform::Centered;
}  // namespace

// The two counts and the list of refused channels start empty. The sections are stacked by
// absolute y, the list ending at 162 and the lower box starting at 166, so a taller list must push
// down everything after it, and the dialog's height too.
const platform::DialogTemplate DlgMergeMem{
    "DlgMergeMem",
    "Merge Memories",
    260,
    232,
    false,
    {
        {-1, K::GroupBox, " Merge From ", 6, 4, 248, 92},
        {IdcMergeRadioType, K::Label, "Radio Type:", 12, 16, 236, 8, Centered},
        {-1, K::Label, "Available memories:", 12, 30, 80, 8},
        {IdcMergeAvailable, K::Label, "", 96, 30, 30, 8},
        {-1, K::Label, "Selected:", 12, 42, 80, 8},
        {IdcMergeSelected, K::Label, "", 96, 42, 30, 8},
        {-1, K::Label, "Comment key", 12, 58, 50, 8},
        {IdcMergeKey, K::Edit, "", 66, 56, 182, 12},
        {IdcMergeUseKey, K::CheckBox, "Use Key", 12, 76, 50, 10},
        {IdcMergeHamOnly, K::CheckBox, "Only ham frequencies", 66, 76, 116, 10},
        {-1, K::Label, "Not merged, the radio cannot hold them:", 6, 100, 248, 8},
        {IdcMergeRefused, K::ListBox, "", 6, 110, 248, 52},
        {-1, K::GroupBox, " Merge To ", 6, 166, 248, 44},
        {-1, K::Label, "Starting memory channel", 12, 180, 96, 8},
        {IdcMergeStart, K::Edit, "", 112, 178, 30, 12},
        {IdcMergeOverwrite, K::CheckBox, "Overwrite existing memories", 12, 194, 170, 10},
        {platform::IDOK, K::DefaultButton, "OK", 55, 214, 44, 14},
        {platform::IDCANCEL, K::PushButton, "Cancel", 108, 214, 44, 14},
        {platform::IDHELP, K::PushButton, "Help", 161, 214, 44, 14},
    }};
