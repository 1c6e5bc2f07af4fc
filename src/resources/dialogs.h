#pragma once
// The dialog templates of the program, as data.
#include "platform/dialog_template.h"

extern const platform::DialogTemplate DlgMain;
extern const platform::DialogTemplate DlgAutoDial;
extern const platform::DialogTemplate DlgAbout;

// "Setup Port": the port list and, beside it, the device the chosen entry stands for.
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
