#pragma once
// The printed listing of the memory channels: File > Print..., its preview, and the page loop
// that both and the console's PDF output share.
#include <cstdint>
#include <string>

#include "platform/dialog.h"
#include "platform/main_window.h"
#include "platform/printer.h"
#include "print/print_lines.h"
#include "radio/radio.h"

// One run of the printer, made by PrintDocument for the run's life: printAbort is set when the
// user cancels or printing fails, and the copy loop and the abort procedure read it.
struct PrintRun {
    std::string fileTitle;  // the name of the data being printed, for the progress dialog
    bool printAbort = false;
};

// The Print command: the listing of RadioBuffer as it is, the print dialog, then the pages. The
// print dialog offers the Names and modes choice, which the settings keep from one print to the
// next; a choice changed there builds the listing again.
void PrintListing(CRadio& radio, platform::MainWindow* owner);
// The same pages in a preview first, with names and modes as the settings keep the choice;
// printing from it goes on as the Print command does.
void PreviewListing(CRadio& radio, platform::MainWindow* owner);
// Prints the listing on a chosen printer while "DlgPrinting" shows the progress; owner, when
// given, is disabled meanwhile. False when it failed or was cancelled.
bool PrintDocument(CRadio& radio, platform::MainWindow* owner, platform::PrintJob& job,
                   const PrintLineList& list);

// Ends the listing being built: its pages get the column heading of the listing with or without
// names and modes, or, when the list was lost on the way (a line too long), "Out of memory" is
// told and there is no list.
std::unique_ptr<PrintLineList> EndChannelListing(const CRadio& radio, PrintLineBuilder& lines,
                                                 bool namesAndModes);

std::intptr_t DLGPROCPRINTING(PrintRun& run, platform::Dialog& dialog,
                              const platform::Message& message);
bool PRINTABORTPROC(PrintRun& run);
