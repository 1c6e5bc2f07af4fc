#pragma once
// The dialog templates of the program, as data.
#include "platform/dialog_template.h"

extern const platform::DialogTemplate DlgMain;
extern const platform::DialogTemplate DlgAutoDial;
extern const platform::DialogTemplate DlgAbout;

// "Setup Port": the port list and, beside it, the device the chosen entry stands for.
extern const platform::DialogTemplate DlgProcSetupPort;
enum SetupPortControl : int { IdcPortList = 101, IdcPortDevice = 102 };
