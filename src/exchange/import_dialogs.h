#pragma once
// The three dialogs of the Import command, in the order it runs them: "DlgImport" (the file and
// its separators), "DlgImportList" (which column is which channel field) and "DlgSelectList"
// (the lines to import and the first channel). They work on TransferBuffer.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "exchange/import_lines.h"
#include "model/import_fields.h"
#include "platform/dialog.h"
#include "platform/message.h"
#include "radio/radio.h"

struct ImportSettings;  // the program's, for the file being imported (import_fields.h)

// The caption of the Import File Data and Select Frequency dialogs, with the file's name.
inline constexpr const char* kImportDataCaption = "Import Data - %s";

// The most lines "Select Frequency" lists; the lines after them are counted, not listed.
inline constexpr std::size_t kImportListCapacity = 2'000'000;

// What "Select Frequency" holds while it is open; the import owns one for the dialog's life, so
// that everything the lines took is given back when the wizard ends.
struct ImportSelection {
    ImportSelection(CRadio& radio, ImportSettings& importing) : radio(radio), settings(importing) {}
    CRadio& radio;
    ImportSettings& settings;                    // the file being imported and how it is read
    ImportLines lines;                           // every line read, the header line excepted
    std::size_t capacity = kImportListCapacity;  // the most lines listed
    std::size_t unlisted = 0;                    // lines past what the list holds
    std::vector<bool> usedChannels;  // the channels that hold data when the dialog opens
    std::vector<int> chosen;         // the selected lines the radio can hold, ascending
    std::vector<int> plan;           // the channel index each chosen line goes to, or kNoChannel
};

// The Import dialog's own state while it is open, and the settings it fills.
struct ImportFileChoice {
    ImportFileChoice(CRadio& radio, ImportSettings& importing)
        : radio(radio), settings(importing) {}
    CRadio& radio;
    ImportSettings& settings;
    bool separatorTyped = false;  // the user changed the field separator: no guess replaces it
};

// The Import File Data dialog's own state while it is open: its copy of the column map, which OK
// commits into the settings.
struct ImportColumnChoice {
    ImportColumnChoice(CRadio& radio, ImportSettings& importing)
        : radio(radio), settings(importing) {}
    CRadio& radio;
    ImportSettings& settings;
    ImportFieldMap map{};
};

std::intptr_t DLGPROCIMPORT(ImportFileChoice& choice, platform::Dialog& dialog,
                            const platform::Message& message);
std::intptr_t DLGPROCIMPORTLIST(ImportColumnChoice& choice, platform::Dialog& dialog,
                                const platform::Message& message);
std::intptr_t DLGPROCSELECTLIST(ImportSelection& selection, platform::Dialog& dialog,
                                const platform::Message& message);
