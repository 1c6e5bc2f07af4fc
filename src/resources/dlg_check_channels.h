#pragma once
// "DlgCheckChannels": the findings of the channel-plan check, one plain line each.
#include "platform/dialog_template.h"

extern const platform::DialogTemplate DlgCheckChannels;
enum CheckChannelsControl : int { IdcCheckHeading = 101, IdcCheckList = 102 };
