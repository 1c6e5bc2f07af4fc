#pragma once
// Printing on Qt Gui alone: a job that paints the program's pages on any paged device, and PDF
// files made by it. The console's PDF needs nothing more; the desktop's printers and print
// preview build on the same job, so both draw the same pages.
#include <QFont>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <memory>
#include <string>

#include "platform/printer.h"

namespace platform::qt {

// The program's pixels start where the device can print, as on any printer.
void UseMinimumMargins(QPagedPaintDevice& device);

// A job painting on a paged device in its own pixels: a printer, a PDF file, or a preview.
class PaintedJob : public PrintJob {
  public:
    PaintedJob(QPagedPaintDevice& device, int copies);

    PageMetrics pageMetrics() const override;
    std::optional<TextMetrics> textMetrics() const override;

  protected:
    QPainter painter_;

  private:
    virtual void setDocumentInfo(const QString& title, const QString& creator) = 0;
    bool beginDocument(const std::string& name, const std::string& creator) override;
    bool beginPage(int pageNumber) override;
    void drawText(int x, int y, const std::string& text) override;
    bool finishPage() override { return true; }

    QPagedPaintDevice& device_;
    QFont font_;
    int ascent_ = 0;
    int cell_ = 0;   // the width of a column: a digit's
    int space_ = 0;  // the least gap between two words
};

// A PDF file of the given page and resolution, saved whole once the document ends, as the
// program saves every file: an existing file stays as it was unless the new one is written in
// full, and a cancelled or failed job leaves it untouched. Needs a running Qt Gui application.
std::unique_ptr<PrintJob> createPdfFileJob(const std::string& path, const QPageLayout& layout,
                                           int resolution, int copies);

// A PDF file written without a dialog, as the console prints, on the page the desktop's PDF
// printer takes; where no application runs yet, one on the offscreen platform is made for the
// job, so no display is needed.
std::unique_ptr<PrintJob> createPdfPrintJob(const std::string& path, int copies);

}  // namespace platform::qt
