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
    HelpImport = 112,
    HelpImportList = 113,
    HelpSelectList = 114,
    HelpChannelGrid = 115,
    HelpSortChannels = 116,
};
