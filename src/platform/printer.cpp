/*
 * Keeps the rules of a print job around the calls that a device supplies, and holds the program's
 * current printing service. A document runs from startDoc to endDoc; outside it, or once
 * cancelled, page and text calls do nothing. textOut and endPage ask keepGoing, which drops the
 * document when the abort procedure says stop.
 */
#include "platform/printer.h"

namespace platform {
namespace {

// Where no printing is installed there is no printer: the print dialog fails at once.
class NoPrinting : public Printing {
  public:
    std::unique_ptr<PrintJob> choosePrinter(Window*, int, const std::string&,
                                            PrintChoice&) override {
        return nullptr;
    }
    bool preview(Window*, const std::string&, const PageWriter&) override { return false; }
};

NoPrinting noPrinting;
Printing* current = &noPrinting;

}  // namespace

Printing& printing() {
    return *current;
}

void setPrinting(Printing* p) {
    current = p ? p : &noPrinting;
}

bool PrintJob::setAbortProc(AbortProc proc) {
    if (!registerAbortProc()) return false;
    abortProc_ = std::move(proc);
    return true;
}

bool PrintJob::startDoc(const std::string& name, const std::string& creator) {
    if (cancelled_ || inDocument_) return false;
    inDocument_ = beginDocument(name, creator);
    return inDocument_;
}

bool PrintJob::startPage() {
    if (cancelled_ || !inDocument_) return false;
    return beginPage(++pagesStarted_);
}

void PrintJob::textOut(int x, int y, const std::string& text) {
    if (cancelled_ || !inDocument_) return;
    drawText(x, y, text);
    keepGoing();
}

bool PrintJob::endPage() {
    if (cancelled_ || !inDocument_) return false;
    const bool ended = finishPage();
    // keepGoing comes first so that the abort procedure is asked even when the page failed.
    return keepGoing() && ended;
}

bool PrintJob::endDoc() {
    if (cancelled_ || !inDocument_) return false;
    // Cleared first, so a failed finishDocument is not followed by a discard.
    inDocument_ = false;
    return finishDocument();
}

void PrintJob::discardUnfinished() {
    if (inDocument_ && !cancelled_) discardDocument();
    inDocument_ = false;
}

bool PrintJob::keepGoing() {
    if (cancelled_) return false;
    // Without a procedure the job cannot be cancelled.
    if (!abortProc_ || abortProc_()) return true;
    cancelled_ = true;
    if (inDocument_) discardDocument();
    inDocument_ = false;
    return false;
}

}  // namespace platform
