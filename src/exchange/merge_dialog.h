#pragma once
// The dialog "DlgMergeMem" of File > Merge, on the source that the merge has loaded.
#include <cstdint>

#include "exchange/merge_source.h"
#include "platform/dialog.h"
#include "platform/message.h"

std::intptr_t DLGPROCMERGEMEM(MergeRun& run, platform::Dialog& dialog,
                              const platform::Message& message);
