#pragma once
// A printer without paper: every job keeps the pages it was given, line by line with their
// positions, and the tests choose what the print dialog answers and what the device fails.
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/printer.h"

namespace platform {

struct PrintedText {
    int x = 0;
    int y = 0;
    std::string text;
    bool operator==(const PrintedText&) const = default;
};
using PrintedPage = std::vector<PrintedText>;

// What one job did, kept after the job is gone.
struct PrintRecord {
    std::string documentName;
    std::string creator;
    std::vector<PrintedPage> pages;  // what reached the device, the last one possibly open
    bool ended = false;              // the document was ended and delivered
    bool discarded = false;          // thrown away: cancelled, or never ended
};

struct RecordingSettings {
    PageMetrics metrics{300, 300, 3000};  // a 300-dpi printer with 10 printable inches
    std::optional<TextMetrics> text = TextMetrics{40, 10};
    bool failAbortProc = false;
    bool failStartDoc = false;
    bool failEndDoc = false;
};

class RecordingJob : public PrintJob {
  public:
    using Hook = std::function<void(const PrintRecord&)>;
    RecordingJob(PrintRecord& record, const RecordingSettings& settings, Hook whilePrinting,
                 int copies);
    ~RecordingJob() override;

    PageMetrics pageMetrics() const override { return settings_.metrics; }
    std::optional<TextMetrics> textMetrics() const override { return settings_.text; }

  private:
    bool registerAbortProc() override { return !settings_.failAbortProc; }
    bool beginDocument(const std::string& name, const std::string& creator) override;
    bool beginPage(int pageNumber) override;
    void drawText(int x, int y, const std::string& text) override;
    bool finishPage() override;
    bool finishDocument() override;
    void discardDocument() override { record_.discarded = true; }

    PrintRecord& record_;
    RecordingSettings settings_;
    Hook whilePrinting_;
};

class RecordingPrinting : public Printing {
  public:
    // --- scripting ---
    RecordingSettings settings;
    int chosenCopies = 1;             // what the user sets in the print dialog
    bool cancelDialog = false;        // the user cancels the print dialog
    std::optional<bool> checkChoice;  // the user sets the dialog's check box; none: left alone
    bool printFromPreview = false;
    // Runs after every line written and every page ended, just before the job asks its abort
    // procedure whether to go on: a user acting meanwhile.
    RecordingJob::Hook whilePrinting;

    // --- what happened ---
    std::vector<int> dialogCopies;            // the copies each print dialog was opened with
    std::vector<std::string> dialogPdfFiles;  // the PDF file each print dialog offered
    std::vector<PrintChoice> dialogChoices;   // the choice each print dialog showed
    std::deque<PrintRecord> jobs;             // one per printed or previewed job, in order
    std::vector<std::string> previews;        // the titles of the previews shown

    std::unique_ptr<PrintJob> choosePrinter(Window* owner, int copies, const std::string& pdfFile,
                                            PrintChoice& choice) override;
    bool preview(Window* owner, const std::string& title, const PageWriter& writer) override;

  private:
    std::unique_ptr<RecordingJob> newJob(int copies);
};

}  // namespace platform
