/*
 * Lays out a progress box with three centred lines and Cancel as its only button, so the user can
 * stop the printing but not confirm it.
 */
#include "platform/dialog.h"
#include "resources/dialogs.h"

namespace {
using K = platform::ControlKind;
constexpr std::uint32_t Centered = platform::Centered;
}  // namespace

// The copy line starts empty, while the other two have starting texts.
const platform::DialogTemplate DlgPrinting{
    "DlgPrinting",
    "Printing",
    136,
    69,
    false,
    {
        {IdcPrintingName, K::Label, "Printing", 4, 6, 128, 8, Centered},
        {IdcPrintingPage, K::Label, "Page 1", 4, 18, 128, 8, Centered},
        {IdcPrintingCopy, K::Label, "", 4, 30, 128, 8, Centered},
        {platform::IDCANCEL, K::PushButton, "Cancel", 46, 47, 44, 14},
    }};
