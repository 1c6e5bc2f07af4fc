/*
 * Gathers pointers to the dialog templates into one list, so that a caller can walk them all.
 */
#include "resources/all_dialogs.h"

#include "resources/dialogs.h"
#include "resources/dlg_check_channels.h"
#include "resources/dlg_compare.h"

std::span<const platform::DialogTemplate* const> AllDialogTemplates() {
    // Static because the returned span only refers to the array and must outlive the call.
    static const platform::DialogTemplate* const all[] = {
        &DlgMain,         &DlgAutoDial,   &DlgAbout,      &DlgProcSetupPort,
        &DlgWrite,        &DlgWriteDone,  &DlgListMemory, &DlgEditMemory,
        &DlgImport,       &DlgImportList, &DlgSelectList, &DlgMergeMem,
        &DlgSortChannels, &DlgPrinting,   &DlgCompare,    &DlgCheckChannels,
    };
    return all;
}
