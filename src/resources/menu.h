#pragma once
#include "platform/main_window.h"

// Command ids of the main menu, and the ones that only arrive as commands.
enum CommandId : int {
    CmdGetData = 100,
    CmdSendData = 101,
    CmdCommSetup = 102,
    CmdViewMemory = 103,
    CmdMerge = 104,
    CmdCallVhf = 107,
    CmdCallUhf = 108,
    CmdAutoDial = 109,
    CmdVfo127 = 110,
    CmdVfo144 = 111,
    CmdVfo360 = 112,
    CmdVfo440 = 113,
    CmdVfo900 = 114,
    CmdImport = 128,
    CmdExport = 129,
    CmdCompareWith = 140,
    CmdCheckBeforeWrite = 141,
    CmdVerifyAfterWrite = 142,
    CmdBackupReads = 143,
    CmdOpenBackup = 144,
    CmdUndo = 150,
    CmdRedo = 151,
    CmdSortChannels = 152,
    CmdChannelGrid = 153,
    CmdBandMap = 154,
    CmdCheckChannels = 155,
    CmdTestCable = 156,
    CmdRegion1 = 161,  // the band plan regions, 1 to 3 in a row
    CmdRegion2 = 162,
    CmdRegion3 = 163,
    CmdNew = 24331,
    CmdOpen = 24332,
    CmdSave = 24333,
    CmdSaveAs = 24334,
    CmdPrint = 24335,
    CmdPrintPreview = 24336,
    CmdExit = 24338,
    CmdHelpContents = 24341,
    CmdHelpSearch = 24342,
    CmdHelpHowTo = 24343,
    CmdAbout = 24346,
};

extern const platform::MenuTemplate MenuMM;
