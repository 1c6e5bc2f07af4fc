#include "print/print_listing.h"

#include <filesystem>
#include <memory>
#include <string>
#include <utility>

#include "platform/clock.h"
#include "platform/host.h"
#include "platform/text.h"
#include "resources/dialogs.h"

namespace {

// The line height when the printer cannot tell its font's metrics.
constexpr int kFallbackLineHeight = 20;

void SetProgressText(platform::Dialog* progress, int id, const std::string& text) {
    if (progress) progress->setText(id, text);
}

// With the device's own account of the failure, when it has one.
void PrintingFailed(PrintRun& run, const char* text, const platform::PrintJob& job) {
    const std::string problem = job.problem();
    platform::host().messageBox(nullptr, problem.empty() ? text : text + ("\n\n" + problem),
                                "ERROR", platform::Icon::Stop, platform::Buttons::Ok);
    run.printAbort = true;
}

// Every copy from its first page: half-inch margins left and top, and a page ended once it is
// filled to an inch above its printable end, which leaves half an inch below the last line.
void WritePages(const PrintRun& run, platform::PrintJob& job, const PrintLineList& list,
                platform::Dialog* progress) {
    const platform::PageMetrics page = job.pageMetrics();
    const auto font = job.textMetrics();
    const int lineHeight = font ? font->height + font->externalLeading : kFallbackLineHeight;
    const int copies = job.copies();
    for (int copy = 1; copy <= copies && !run.printAbort; ++copy) {
        if (copies > 1)
            SetProgressText(progress, IdcPrintingCopy,
                            "Copy " + std::to_string(copy) + " of " + std::to_string(copies));
        int pageNumber = 1;
        bool pageOpen = false;
        int y = 0;
        const auto write = [&](const std::string& text) {
            job.textOut(page.dpiX / 2, page.dpiY / 2 + y, text);
            y += lineHeight;
        };
        std::size_t pos = 0;
        for (std::string_view line; list.next(pos, line);) {
            if (!pageOpen) {
                SetProgressText(progress, IdcPrintingPage, "Page " + std::to_string(pageNumber));
                job.startPage();
                pageOpen = true;
                y = 0;
                if (pageNumber++ > 1)
                    for (const std::string& heading : list.pageHeading()) write(heading);
            }
            write(std::string(line));
            if (y >= page.pageHeight - page.dpiY) {
                job.endPage();
                pageOpen = false;
            }
        }
        if (pageOpen) job.endPage();
    }
}

// The data's file name with .pdf, in the data folder (the current folder when none is set),
// with its whole path for the dialog to show where the file goes.
std::string OfferedPdfFile(const RadioFileState& file) {
    const std::filesystem::path pdf =
        std::filesystem::path(file.dataDir) / FileTitleAs(file, ".pdf");
    std::error_code error;
    const std::filesystem::path whole = std::filesystem::absolute(pdf, error);
    return (error ? pdf : whole).string();
}

// The Names and modes choice as the settings keep it, off until it is first set.
constexpr const char* kNamesKey = "PrintNames";

bool NamesChosen(const CRadio& radio) {
    return platform::host().profile().getString(radio.settingsSection, kNamesKey, "0", 1) == "1";
}

std::unique_ptr<PrintLineList> ChosenListing(CRadio& radio) {
    return radio.PrintChannels(NamesChosen(radio));
}

// The list was built as the settings keep the choice; one changed in the print dialog is kept
// and the list built again.
void PrintOnChosenPrinter(CRadio& radio, platform::MainWindow* owner,
                          std::unique_ptr<PrintLineList> list) {
    platform::PrintChoice names{"Names and &modes", NamesChosen(radio)};
    const bool kept = names.checked;
    const auto job =
        platform::printing().choosePrinter(owner, 1, OfferedPdfFile(radio.file), names);
    if (!job) return;
    if (names.checked != kept) {
        platform::host().profile().writeString(radio.settingsSection, kNamesKey,
                                               names.checked ? "1" : "0");
        list = radio.PrintChannels(names.checked);
    }
    if (list) PrintDocument(radio, owner, *job, *list);
}

}  // namespace

bool PrintDocument(CRadio& radio, platform::MainWindow* owner, platform::PrintJob& job,
                   const PrintLineList& list) {
    PrintRun run{radio.file.fileTitle};
    if (owner) owner->setEnabled(false);
    platform::Dialog* progress = platform::host().createModeless(
        owner, DlgPrinting,
        [&run](platform::Dialog& d, const platform::Message& m) {
            return DLGPROCPRINTING(run, d, m);
        },
        0);
    if (!job.setAbortProc([&run] { return PRINTABORTPROC(run); }))
        PrintingFailed(run, "Printing Failed (1).", job);
    if (!job.startDoc(radio.file.fileTitle, radio.title))
        PrintingFailed(run, "Printing Failed (2).", job);
    if (!run.printAbort) WritePages(run, job, list, progress);
    if (!run.printAbort && !job.endDoc()) PrintingFailed(run, "Printing Failed (3)", job);
    if (owner) owner->setEnabled(true);
    if (progress) platform::host().destroyModeless(progress);
    return !run.printAbort;
}

void PrintListing(CRadio& radio, platform::MainWindow* owner) {
    auto list = ChosenListing(radio);
    if (list) PrintOnChosenPrinter(radio, owner, std::move(list));
}

void PreviewListing(CRadio& radio, platform::MainWindow* owner) {
    auto list = ChosenListing(radio);
    if (!list) return;
    const std::string name = radio.file.fileTitle;
    const auto writePages = [&](platform::PrintJob& job) {
        if (job.startDoc(name, radio.title)) {
            WritePages(PrintRun{}, job, *list, nullptr);
            job.endDoc();
        }
    };
    if (platform::printing().preview(owner, "Print Preview - " + name, writePages))
        PrintOnChosenPrinter(radio, owner, std::move(list));
}

std::intptr_t DLGPROCPRINTING(PrintRun& run, platform::Dialog& dialog,
                              const platform::Message& message) {
    if (std::holds_alternative<platform::InitDialog>(message)) {
        dialog.setText(IdcPrintingName, "Printing " + run.fileTitle);
        dialog.setFocus();
        return 0;
    }
    if (std::holds_alternative<platform::Command>(message)) {
        run.printAbort = true;
        return 1;
    }
    // The dialog has no Close: closing it does nothing, Cancel is the way to stop.
    return std::holds_alternative<platform::CloseRequest>(message) ? 1 : 0;
}

// Lets the windows work while the printer is busy: the progress dialog's Cancel reaches its
// procedure only from here.
bool PRINTABORTPROC(PrintRun& run) {
    if (!run.printAbort) platform::runEventPump();
    return !run.printAbort;
}
