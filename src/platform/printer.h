#pragma once
// Printing: the print dialog, the print preview, and a document sent to a printer page by page
// in the printer's own pixels. A job keeps the rules every printer shares (the abort procedure,
// what a cancelled job still accepts); a printer supplies only the device underneath.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/window.h"

namespace platform {

struct PageMetrics {
    int dpiX = 0;        // pixels per inch across
    int dpiY = 0;        // pixels per inch down
    int pageHeight = 0;  // printable height in pixels
};

struct TextMetrics {
    int height = 0;           // of a character cell
    int externalLeading = 0;  // the space the font asks for between lines
};

// Called while the job works; returns false to cancel the job.
using AbortProc = std::function<bool()>;

class PrintJob {
  public:
    explicit PrintJob(int copies) : copies_(copies < 1 ? 1 : copies) {}
    virtual ~PrintJob() = default;
    PrintJob(const PrintJob&) = delete;
    PrintJob& operator=(const PrintJob&) = delete;

    // The copies chosen in the print dialog; the program prints each one itself.
    int copies() const { return copies_; }
    virtual PageMetrics pageMetrics() const = 0;
    // The metrics of the font text is written in; none when the device cannot tell them.
    virtual std::optional<TextMetrics> textMetrics() const = 0;

    // The job calls the procedure after every line written and every page ended. Once it
    // returns false the job is cancelled: what was sent is thrown away and every further call
    // goes nowhere and fails.
    bool setAbortProc(AbortProc proc);
    // The document's name, and the program that made it, which a PDF file records.
    bool startDoc(const std::string& name, const std::string& creator);
    bool startPage();
    // The top of the text's character cell at y; nothing is clipped or wrapped.
    void textOut(int x, int y, const std::string& text);
    bool endPage();
    bool endDoc();
    bool cancelled() const { return cancelled_; }
    // What went wrong when the device can tell more than that it failed: a file that could not
    // be saved and why. "" otherwise.
    virtual std::string problem() const { return ""; }

  protected:
    // A document started and neither ended nor cancelled is thrown away when its job goes:
    // each device's destructor calls this.
    void discardUnfinished();

  private:
    virtual bool registerAbortProc() { return true; }
    virtual bool beginDocument(const std::string& name, const std::string& creator) = 0;
    virtual bool beginPage(int pageNumber) = 0;  // pages counted from 1 in the document
    virtual void drawText(int x, int y, const std::string& text) = 0;
    virtual bool finishPage() = 0;
    virtual bool finishDocument() = 0;
    virtual void discardDocument() = 0;
    bool keepGoing();

    int copies_;
    AbortProc abortProc_;
    bool inDocument_ = false;
    bool cancelled_ = false;
    int pagesStarted_ = 0;
};

// A choice of the program's own that the print dialog shows as a check box beside its settings.
struct PrintChoice {
    std::string label;  // with the & of its mnemonic
    bool checked = false;
    bool operator==(const PrintChoice&) const = default;
};

// Writes one document: the preview and a real print run the same procedure.
using PageWriter = std::function<void(PrintJob&)>;

class Printing {
  public:
    virtual ~Printing() = default;
    // The print dialog with the copies preset, collated, with no page range and no selection,
    // offering pdfFile (a path, UTF-8) for printing to a file, and the choice as it stands.
    // nullptr when the user cancels it or it fails; the choice then stays as it was, and is
    // otherwise left as the user set it.
    virtual std::unique_ptr<PrintJob> choosePrinter(Window* owner, int copies,
                                                    const std::string& pdfFile,
                                                    PrintChoice& choice) = 0;
    // Shows the pages the writer produces; true when the user asks to print them.
    virtual bool preview(Window* owner, const std::string& title, const PageWriter& writer) = 0;
};

Printing& printing();
// nullptr leaves the program without a printer.
void setPrinting(Printing* printing);

}  // namespace platform
