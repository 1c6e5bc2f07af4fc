#pragma once
// The dialog templates of the program, as data.
#include "platform/dialog_template.h"

extern const platform::DialogTemplate DlgMain;
extern const platform::DialogTemplate DlgAutoDial;
extern const platform::DialogTemplate DlgAbout;
