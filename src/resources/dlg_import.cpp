/*
 * Lays out the choice of an import file, the two ways to split its lines, the separator characters
 * and the header option, over a row of three buttons.
 */
#include "platform/dialog.h"
#include "resources/dialogs.h"

using namespace platform;

// The fixed-length choice is disabled yet still carries GroupStart, because it is the first of the
// two radio buttons; the delimited one joins its group by following it directly. The button that
// starts the import reads "Begin" but reports IDOK.
const DialogTemplate DlgImport{
    "DlgImport",
    "Import",
    194,
    151,
    false,
    {
        {-1, ControlKind::Label, "Filename", 8, 8, 60, 8},
        {IdcImportPath, ControlKind::Edit, "", 8, 18, 128, 12},
        {IdcImportBrowse, ControlKind::PushButton, "Browse...", 142, 17, 44, 14},
        {IdcFixedFields, ControlKind::RadioButton, "Fixed length fields", 8, 40, 100, 10,
         Disabled | GroupStart},
        {IdcDelimitedFields, ControlKind::RadioButton, "Delimited Fields", 8, 54, 100, 10},
        {-1, ControlKind::Label, "Field Separator", 20, 72, 64, 8},
        {IdcFieldSeparator, ControlKind::Edit, "", 88, 70, 16, 12, Centered},
        {-1, ControlKind::Label, "Text separator", 20, 88, 64, 8},
        {IdcTextSeparator, ControlKind::Edit, "", 88, 86, 16, 12, Centered},
        {IdcFirstLineHeaders, ControlKind::CheckBox, "First line contains headers", 8, 106, 120,
         10},
        {IDOK, ControlKind::DefaultButton, "Begin", 14, 128, 50, 14},
        {IDCANCEL, ControlKind::PushButton, "Cancel", 72, 128, 50, 14},
        {platform::IDHELP, ControlKind::PushButton, "Help", 130, 128, 50, 14},
    }};
