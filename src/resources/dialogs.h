#pragma once
// The dialog templates of the program, as data.
#include "platform/dialog.h"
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
};

// "Import": the file to import and how its lines split into fields.
extern const platform::DialogTemplate DlgImport;
enum ImportControl : int {
    IdcImportPath = 101,
    IdcImportBrowse = 102,
    IdcFixedFields = 103,
    IdcDelimitedFields = 104,
    IdcFieldSeparator = 105,
    IdcTextSeparator = 106,
    IdcFirstLineHeaders = 107,
};

// "Import File Data": the columns of a sample line, and the ten buttons (103 to 112) that tie a
// column to a channel field.
extern const platform::DialogTemplate DlgImportList;
enum ImportListControl : int {
    IdcImportFields = 102,
    IdcFirstDefinition = 103,
    IdcDefinitions = 113,
};

// "Select Frequency": the importable lines, the counts and the first channel to fill.
extern const platform::DialogTemplate DlgSelectList;
enum SelectListControl : int {
    IdcImportLines = 101,
    IdcStartingMemory = 102,
    IdcOverwrite = 103,
    IdcSelectAll = 104,
    IdcUnselectAll = 105,
    IdcGroup1 = 106,
    IdcGroup2 = 107,
    IdcImportToBox = 108,
    IdcInListCount = 200,
    IdcSelectedCount = 201,
    IdcAvailableCount = 202,
};

// "Merge Memories": what the other radio file offers, its filters, and where its channels go.
extern const platform::DialogTemplate DlgMergeMem;
enum MergeMemControl : int {
    IdcMergeRadioType = 101,
    IdcMergeAvailable = 102,
    IdcMergeSelected = 103,
    IdcMergeKey = 104,
    IdcMergeUseKey = 105,
    IdcMergeHamOnly = 106,
    IdcMergeStart = 107,
    IdcMergeOverwrite = 108,
    IdcMergeRefused = 109,  // the candidates the radio cannot hold, with the reasons
};

// "Sort Channels": the key by which the memory channels are reordered, in the order of SortKey.
extern const platform::DialogTemplate DlgSortChannels;
enum SortChannelsControl : int {
    IdcSortFrequency = 101,
    IdcSortName = 102,
    IdcSortComment = 103,
};

// "Printing": the file being printed, the page and copy under way, and Cancel.
extern const platform::DialogTemplate DlgPrinting;
enum PrintingControl : int { IdcPrintingName = 101, IdcPrintingPage = 102, IdcPrintingCopy = 103 };
