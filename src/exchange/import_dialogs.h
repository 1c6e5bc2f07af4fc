#pragma once
// The three dialogs of the Import command, in the order it runs them: "DlgImport" (the file and
// its separators), "DlgImportList" (which column is which channel field) and "DlgSelectList"
// (the lines to import and the first channel). They work on TransferBuffer.
#include <cstdint>

#include "platform/dialog.h"
#include "platform/message.h"

std::intptr_t DLGPROCIMPORT(platform::Dialog& dialog, const platform::Message& message);
std::intptr_t DLGPROCIMPORTLIST(platform::Dialog& dialog, const platform::Message& message);
std::intptr_t DLGPROCSELECTLIST(platform::Dialog& dialog, const platform::Message& message);
