#pragma once
// Printing on Qt: the print dialog (which offers printing to a PDF file), the print preview,
// and jobs that paint on a QPrinter or straight into a PDF file.
#include <memory>
#include <string>

#include "platform/printer.h"

namespace platform::qt {

class QtPrinting : public Printing {
  public:
    std::unique_ptr<PrintJob> choosePrinter(Window* owner, int copies) override;
    bool preview(Window* owner, const std::string& title, const PageWriter& writer) override;
};

// A PDF file written without a dialog, as the console prints. Needs a QGuiApplication; one on
// the offscreen platform serves where there is no display.
std::unique_ptr<PrintJob> createPdfPrintJob(const std::string& path, int copies);

}  // namespace platform::qt
