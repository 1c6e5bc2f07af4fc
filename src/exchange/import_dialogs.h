#pragma once
// The three dialogs of the Import command, in the order it runs them: "DlgImport" (the file and
// its separators), "DlgImportList" (which column is which channel field) and "DlgSelectList"
// (the lines to import and the first channel). They show the steps of the import's session,
// which works on TransferBuffer.
#include <cstddef>
#include <cstdint>

#include "exchange/import_session.h"
#include "model/import_fields.h"
#include "platform/dialog.h"
#include "platform/message.h"

// The caption of the Import File Data and Select Frequency dialogs, with the file's name.
inline constexpr const char* kImportDataCaption = "Import Data - %s";

// What "Select Frequency" holds while it is open; the session keeps the lines it lists.
struct ImportSelection {
    explicit ImportSelection(ImportSession& session) : session(session) {}
    ImportSession& session;
    std::size_t capacity = kImportListCapacity;  // the most lines listed
};

// The Import dialog's own state while it is open.
struct ImportFileChoice {
    explicit ImportFileChoice(ImportSession& session) : session(session) {}
    ImportSession& session;
    bool separatorTyped = false;  // the user changed the field separator: no guess replaces it
};

// The Import File Data dialog's own state while it is open: its copy of the column map, which OK
// commits into the session.
struct ImportColumnChoice {
    explicit ImportColumnChoice(ImportSession& session) : session(session) {}
    ImportSession& session;
    ImportFieldMap map{};
};

std::intptr_t DLGPROCIMPORT(ImportFileChoice& choice, platform::Dialog& dialog,
                            const platform::Message& message);
std::intptr_t DLGPROCIMPORTLIST(ImportColumnChoice& choice, platform::Dialog& dialog,
                                const platform::Message& message);
std::intptr_t DLGPROCSELECTLIST(ImportSelection& selection, platform::Dialog& dialog,
                                const platform::Message& message);
