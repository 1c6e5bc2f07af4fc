#pragma once
// Printing on Qt Widgets: the print dialog (which offers printing to a PDF file) and the print
// preview, painting through the jobs of qt_paged_job.h.
#include <memory>
#include <string>

#include "platform/printer.h"

class QPrinter;

namespace platform::qt {

class QtPrinting : public Printing {
  public:
    // The dialog offers the PDF file last printed to when the program offers the same name as
    // then, so printing the same listing again does not mean typing its name again.
    // The program's choice is a check box on a tab of its own among the dialog's options, which
    // the dialog shows open.
    std::unique_ptr<PrintJob> choosePrinter(Window* owner, int copies, const std::string& pdfFile,
                                            PrintChoice& choice) override;
    bool preview(Window* owner, const std::string& title, const PageWriter& writer) override;

  private:
    std::string lastPdfFile_;  // the file name chosen the last time a PDF was printed, UTF-8
    std::string lastOffered_;  // the name the program offered then
};

// The job for a printer as the print dialog leaves it: a real printer, or a PDF file when the
// user chose to print to a file.
std::unique_ptr<PrintJob> createPrinterJob(std::unique_ptr<QPrinter> printer);

}  // namespace platform::qt
