#pragma once
// Printing on Qt: the print dialog (which offers printing to a PDF file), the print preview,
// and jobs that paint on a printer, a PDF file among them.
#include <memory>
#include <string>

#include "platform/printer.h"

namespace platform::qt {

class QtPrinting : public Printing {
  public:
    // The dialog offers the PDF file last printed to, so printing the same listing again does
    // not mean typing its name again.
    std::unique_ptr<PrintJob> choosePrinter(Window* owner, int copies) override;
    bool preview(Window* owner, const std::string& title, const PageWriter& writer) override;

  private:
    std::string lastPdfFile_;  // the file name chosen the last time a PDF was printed, UTF-8
};

// A PDF file written without a dialog, as the console prints; where no application runs yet,
// one on the offscreen platform is made, so no display is needed.
std::unique_ptr<PrintJob> createPdfPrintJob(const std::string& path, int copies);

}  // namespace platform::qt
