#pragma once
// The dialog templates of the program, as data.
#include "platform/dialog_template.h"

extern const platform::DialogTemplate DlgMain;
extern const platform::DialogTemplate DlgAutoDial;
extern const platform::DialogTemplate DlgAbout;

// "Setup Port": the port list and, below it, the devices the chosen entry may stand for.
extern const platform::DialogTemplate DlgProcSetupPort;
enum SetupPortControl : int { IdcPortList = 101, IdcPortDevice = 102 };

// "DlgWrite" serves both directions of a transfer; "DlgWriteDone" follows a good write.
extern const platform::DialogTemplate DlgWrite;
extern const platform::DialogTemplate DlgWriteDone;
enum TransferControl : int {
    IdcProgressBar = 101,
    IdcReceiveText = 102,
    IdcSendText = 103,
    IdcTransferHelp = 998,
};

// "Memory Channels": every channel as one fixed-pitch line, with the buttons that edit, move,
// clear, insert and delete channels.
extern const platform::DialogTemplate DlgListMemory;
enum ListMemoryControl : int {
    IdcChannelList = 100,
    IdcListOk = 101,  // OK commits; the default button (1) is Edit
    IdcListEdit = 1,
    IdcMoveUp = 142,
    IdcMoveDown = 143,
    IdcClear = 144,
    IdcInsertBlank = 145,
    IdcDelete = 146,
    IdcListHelp = 998,
};

// "Edit Memory": one channel record, VFO or call channel.
extern const platform::DialogTemplate DlgEditMemory;
enum EditMemoryControl : int {
    IdcReceive = 100,
    IdcTransmit = 101,
    IdcDecodeTone = 102,
    IdcEncodeTone = 103,
    IdcToneEncode = 104,
    IdcToneDecode = 105,
    IdcSimplex = 107,
    IdcMinus = 108,
    IdcPlus = 109,
    IdcSkip = 110,
    IdcComment = 113,
    IdcOffsetSpinner = 117,
    IdcOffset = 118,
    IdcStandardOffset = 119,
    IdcAm = 120,
    IdcFm = 121,
    IdcCommentGroup = 145,
    IdcEditOk = 1,
    IdcNext = 3,
    IdcPrevious = 4,
    IdcEditHelp = 998,
};

// "Printing": the file being printed, the page and copy under way, and Cancel.
extern const platform::DialogTemplate DlgPrinting;
enum PrintingControl : int { IdcPrintingName = 101, IdcPrintingPage = 102, IdcPrintingCopy = 103 };
