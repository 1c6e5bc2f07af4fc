/*
 * Keeps what a print job is given in memory instead of printing it. RecordingPrinting adds a
 * PrintRecord to jobs for a new job, and the RecordingJob writes into it by reference, so the
 * record outlives the job but the RecordingPrinting must outlive both. The whilePrinting hook sees
 * the record as it grows.
 */
#include "platform/stand_ins/recording_printer.h"

namespace platform {

RecordingJob::RecordingJob(PrintRecord& record, const RecordingSettings& settings,
                           Hook whilePrinting, int copies)
    : PrintJob(copies),
      record_(record),
      settings_(settings),
      whilePrinting_(std::move(whilePrinting)) {}

RecordingJob::~RecordingJob() {
    // This must run here: once the base destructor runs, virtual calls no longer reach this
    // class's discardDocument.
    discardUnfinished();
}

bool RecordingJob::beginDocument(const std::string& name, const std::string& creator) {
    if (settings_.failStartDoc) return false;
    record_.documentName = name;
    record_.creator = creator;
    return true;
}

bool RecordingJob::beginPage(int) {
    record_.pages.emplace_back();
    return true;
}

void RecordingJob::drawText(int x, int y, const std::string& text) {
    if (record_.pages.empty()) record_.pages.emplace_back();  // text off a page still shows
    record_.pages.back().push_back({x, y, text});
    if (whilePrinting_) whilePrinting_(record_);
}

bool RecordingJob::finishPage() {
    if (whilePrinting_) whilePrinting_(record_);
    return true;
}

bool RecordingJob::finishDocument() {
    if (settings_.failEndDoc) return false;
    record_.ended = true;
    return true;
}

std::unique_ptr<RecordingJob> RecordingPrinting::newJob(int copies) {
    // A deque keeps references to its elements valid when emplace_back adds more, so earlier jobs
    // keep writing to their own records.
    return std::make_unique<RecordingJob>(jobs.emplace_back(), settings, whilePrinting, copies);
}

std::unique_ptr<PrintJob> RecordingPrinting::choosePrinter(Window*, int copies,
                                                           const std::string& pdfFile,
                                                           PrintChoice& choice) {
    // Noted before the cancel check, so a cancelled dialog leaves its entries too, but no job and
    // an unchanged choice.
    dialogCopies.push_back(copies);
    dialogPdfFiles.push_back(pdfFile);
    dialogChoices.push_back(choice);
    if (cancelDialog) return nullptr;
    choice.checked = checkChoice.value_or(choice.checked);
    return newJob(chosenCopies);
}

bool RecordingPrinting::preview(Window*, const std::string& title, const PageWriter& writer) {
    previews.push_back(title);
    auto job = newJob(1);
    writer(*job);
    return printFromPreview;
}

}  // namespace platform
