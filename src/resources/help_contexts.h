#pragma once

// Context numbers of the help topics that dialogs open with their Help buttons.
enum HelpContext : int {
    HelpReadDialog = 102,
    HelpWriteDialog = 103,
    HelpWriteDone = 104,
    HelpMemoryList = 106,
    HelpEditMemory = 107,
    HelpAutoDial = 108,
    HelpMerge = 110,
    HelpEditVfo = 111,
};
