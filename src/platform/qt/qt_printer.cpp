#include "platform/qt/qt_printer.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/qt/qt_help_window.h"
#include "platform/qt/qt_paged_job.h"
#include "platform/qt/qt_support.h"

namespace platform::qt {
namespace {

class PrinterJob : public PaintedJob {
  public:
    // On the preview's printer, which stays the preview's.
    PrinterJob(QPrinter& printer, int copies) : PaintedJob(printer, copies), printer_(printer) {}
    // On a printer of its own.
    PrinterJob(std::unique_ptr<QPrinter> printer, int copies) : PrinterJob(*printer, copies) {
        // The references bound by the other constructor stay valid, as moving the pointer does not
        // move the printer.
        owned_ = std::move(printer);
    }
    // Called in this class because a base's destructor no longer reaches its overrides. The
    // painter has to be ended here too: owned_ is destroyed before the base's painter_.
    ~PrinterJob() override { discardUnfinished(); }

  private:
    // The creator is a PDF file's record; a printer takes the document's name.
    void setDocumentInfo(const QString& title, const QString&) override {
        printer_.setDocName(title);
    }
    bool finishDocument() override {
        return painter_.end() && printer_.printerState() != QPrinter::Error;
    }
    // What the printer has taken is cancelled.
    void discardDocument() override {
        printer_.abort();
        if (painter_.isActive()) painter_.end();
    }

    QPrinter& printer_;
    // Empty for a job on the preview's printer.
    std::unique_ptr<QPrinter> owned_;
};

// The dialog's options, which it keeps folded away behind its button of the reset role, are
// shown open on the tab given.
void OpenOptionsOn(QPrintDialog& dialog, QWidget* tab) {
    for (auto* buttons : dialog.findChildren<QDialogButtonBox*>())
        for (QAbstractButton* button : buttons->buttons())
            if (buttons->buttonRole(button) == QDialogButtonBox::ResetRole) button->click();
    for (auto* tabs : dialog.findChildren<QTabWidget*>())
        if (tabs->indexOf(tab) >= 0) tabs->setCurrentWidget(tab);
}

// The check box of the program's choice, on a tab the dialog owns, in sight as it opens.
QCheckBox* ChoiceTab(QPrintDialog& dialog, const PrintChoice& choice) {
    auto* tab = new QWidget(&dialog);
    tab->setWindowTitle(QObject::tr("Listing"));
    auto* box = new QCheckBox(ControlTextToQt(choice.label), tab);
    box->setObjectName("PrintChoice");
    box->setChecked(choice.checked);
    auto* layout = new QVBoxLayout(tab);
    layout->addWidget(box);
    layout->addStretch();
    dialog.setOptionTabs({tab});
    OpenOptionsOn(dialog, tab);
    return box;
}

}  // namespace

std::unique_ptr<PrintJob> createPrinterJob(std::unique_ptr<QPrinter> printer) {
    // The program prints every copy itself, each from its first page.
    const int copies = printer->copyCount();
    // Without this the copies would multiply: 3 chosen would be printed 3 times by the job and 3
    // times by the printer, 9 in all.
    printer->setCopyCount(1);
    // Done before the layout is read below, so a PDF file gets these margins too.
    UseMinimumMargins(*printer);
    const std::string pdf = printer->outputFileName().toStdString();
    // A named PDF file bypasses QPrinter: the job takes the path, layout, resolution and copies,
    // and the printer ends with this function.
    if (printer->outputFormat() == QPrinter::PdfFormat && !pdf.empty())
        return createPdfFileJob(pdf, printer->pageLayout(), printer->resolution(), copies);
    return std::make_unique<PrinterJob>(std::move(printer), copies);
}

std::unique_ptr<PrintJob> QtPrinting::choosePrinter(Window* owner, int copies,
                                                    const std::string& pdfFile,
                                                    PrintChoice& choice) {
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setCopyCount(copies);
    printer->setCollateCopies(true);
    const bool again = !lastPdfFile_.empty() && pdfFile == lastOffered_;
    // Naming the file turns the printer into a PDF one; the dialog still starts on the printer
    // it would have chosen, unless the last print of this data went to a PDF.
    const QPrinter::OutputFormat format = printer->outputFormat();
    printer->setOutputFileName(QString::fromStdString(again ? lastPdfFile_ : pdfFile));
    if (!again) printer->setOutputFormat(format);
    QPrintDialog dialog(printer.get(), OwnerWidget(owner));
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintCollateCopies |
                      QAbstractPrintDialog::PrintShowPageSize);
    auto* box = ChoiceTab(dialog, choice);
    if (ExecBesideHelp(dialog) != QDialog::Accepted || !printer->isValid()) return nullptr;
    choice.checked = box->isChecked();
    if (printer->outputFormat() == QPrinter::PdfFormat && !printer->outputFileName().isEmpty()) {
        lastPdfFile_ = printer->outputFileName().toStdString();
        lastOffered_ = pdfFile;
    }
    return createPrinterJob(std::move(printer));
}

bool QtPrinting::preview(Window* owner, const std::string& title, const PageWriter& writer) {
    // Declared before the dialog and so destroyed after it, since the preview widget inside the
    // dialog keeps a pointer to this printer.
    QPrinter printer(QPrinter::HighResolution);
    UseMinimumMargins(printer);
    QDialog dialog(OwnerWidget(owner));
    dialog.setObjectName("PrintPreview");
    dialog.setWindowTitle(ControlTextToQt(title));
    auto* view = new QPrintPreviewWidget(&printer, &dialog);
    QObject::connect(view, &QPrintPreviewWidget::paintRequested, &dialog, [&](QPrinter* p) {
        // A new job for each request, with a single copy whatever number is printed later. The
        // writer can run more than once while the dialog is open, so it must be able to start
        // over.
        PrinterJob job(*p, 1);
        writer(job);
    });
    // A row of buttons, whose mnemonics work as in every other dialog of the program.
    auto* bar = new QHBoxLayout;
    const auto button = [&](const char* text, auto action) {
        auto* b = new QPushButton(QObject::tr(text), &dialog);
        // Otherwise a focused button would take over the Enter key from Print, the default.
        b->setAutoDefault(false);
        QObject::connect(b, &QPushButton::clicked, &dialog, action);
        bar->addWidget(b);
        return b;
    };
    button("&Print...", [&dialog] { dialog.accept(); })->setDefault(true);
    button("Zoom &In", [view] { view->zoomIn(); });
    button("Zoom &Out", [view] { view->zoomOut(); });
    button("Fit &Width", [view] { view->fitToWidth(); });
    button("Whole Pa&ge", [view] { view->fitInView(); });
    auto* pages = new QLabel(&dialog);
    bar->addWidget(pages);
    bar->addStretch();
    button("&Close", [&dialog] { dialog.reject(); });
    // The number of pages is known only once the preview has been generated, so the label is
    // filled in here.
    QObject::connect(view, &QPrintPreviewWidget::previewChanged, pages, [view, pages] {
        const int count = view->pageCount();
        pages->setText(count == 1 ? QObject::tr("1 page") : QObject::tr("%1 pages").arg(count));
    });
    auto* layout = new QVBoxLayout(&dialog);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addLayout(bar);
    layout->addWidget(view);
    const QRect screen = dialog.screen()->availableGeometry();
    // On a screen with 800 usable pixels in height, 800 * 9 / 10 = 720 is less than 860, so the
    // dialog is 720 high.
    dialog.resize(std::min(720, screen.width()), std::min(860, screen.height() * 9 / 10));
    return ExecBesideHelp(dialog) == QDialog::Accepted;
}

}  // namespace platform::qt
