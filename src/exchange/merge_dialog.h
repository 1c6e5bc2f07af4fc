#pragma once
// The dialog "DlgMergeMem" of File > Merge, on the source that the merge has loaded.
#include <cstdint>

#include "platform/dialog.h"
#include "platform/message.h"

std::intptr_t DLGPROCMERGEMEM(platform::Dialog& dialog, const platform::Message& message);
