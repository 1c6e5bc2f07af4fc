#include "platform/qt/qt_printer.h"

#include <QApplication>
#include <QBuffer>
#include <QDialog>
#include <QFontMetrics>
#include <QLabel>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/atomic_save.h"
#include "platform/qt/qt_help_window.h"
#include "platform/qt/qt_support.h"

namespace platform::qt {
namespace {

// The listing's columns line up only in a fixed-pitch font.
QFont ListingFont() {
    QFont font(QStringLiteral("Monospace"), 10);
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    return font;
}

// The program's pixels start where the device can print, as on any printer.
void UseMinimumMargins(QPagedPaintDevice& device) {
    QPageLayout layout = device.pageLayout();
    layout.setMode(QPageLayout::StandardMode);
    layout.setMargins(layout.minimumMargins());
    device.setPageLayout(layout);
}

// A job painting on a paged device in its own pixels: a printer, a PDF file, or a preview.
class PaintedJob : public PrintJob {
  public:
    PaintedJob(QPagedPaintDevice& device, int copies)
        : PrintJob(copies), device_(device), font_(ListingFont(), &device) {}

    PageMetrics pageMetrics() const override {
        return {device_.logicalDpiX(), device_.logicalDpiY(), device_.height()};
    }
    std::optional<TextMetrics> textMetrics() const override {
        const QFontMetrics metrics(font_, &device_);
        return TextMetrics{metrics.height(), metrics.leading()};
    }

  protected:
    QPainter painter_;

  private:
    virtual void setTitle(const QString& title) = 0;
    bool beginDocument(const std::string& name) override {
        setTitle(ControlTextToQt(name));
        if (!painter_.begin(&device_)) return false;
        painter_.setFont(font_);
        painter_.setPen(Qt::black);
        ascent_ = QFontMetrics(font_, &device_).ascent();
        return true;
    }
    bool beginPage(int pageNumber) override { return pageNumber == 1 || device_.newPage(); }
    void drawText(int x, int y, const std::string& text) override {
        painter_.drawText(QPoint(x, y + ascent_), ControlTextToQt(text));
    }
    bool finishPage() override { return true; }

    QPagedPaintDevice& device_;
    QFont font_;
    int ascent_ = 0;
};

class PrinterJob : public PaintedJob {
  public:
    // On the preview's printer, which stays the preview's.
    PrinterJob(QPrinter& printer, int copies) : PaintedJob(printer, copies), printer_(printer) {}
    // On a printer of its own.
    PrinterJob(std::unique_ptr<QPrinter> printer, int copies) : PrinterJob(*printer, copies) {
        owned_ = std::move(printer);
    }
    ~PrinterJob() override { discardUnfinished(); }

  private:
    void setTitle(const QString& title) override { printer_.setDocName(title); }
    bool finishDocument() override {
        return painter_.end() && printer_.printerState() != QPrinter::Error;
    }
    // What the printer has taken is cancelled.
    void discardDocument() override {
        printer_.abort();
        if (painter_.isActive()) painter_.end();
    }

    QPrinter& printer_;
    std::unique_ptr<QPrinter> owned_;
};

// The PDF is made in memory, so that nothing can fail on the way but the save.
struct PdfInMemory {
    explicit PdfInMemory(const QPrinter& layout) {
        buffer.open(QIODevice::WriteOnly);
        writer.setResolution(layout.resolution());
        writer.setPageLayout(layout.pageLayout());
        writer.setCreator(QStringLiteral("KV-640 Programmer"));
    }
    QBuffer buffer;
    QPdfWriter writer{&buffer};
};

// A PDF file, saved whole once the document ends, as the program saves every file: an existing
// file stays as it was unless the new one is written in full. A cancelled or failed job leaves it
// untouched.
class PdfFileJob : private PdfInMemory, public PaintedJob {
  public:
    PdfFileJob(const std::string& path, const QPrinter& layout, int copies)
        : PdfInMemory(layout), PaintedJob(writer, copies), path_(path) {}
    ~PdfFileJob() override { discardUnfinished(); }
    std::string problem() const override { return problem_; }

  private:
    void setTitle(const QString& title) override { writer.setTitle(title); }
    bool finishDocument() override {
        if (!painter_.end()) return false;
        const QByteArray& bytes = buffer.data();
        std::error_code reason;
        const SaveResult saved =
            saveAtomically(path_, reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                           static_cast<std::size_t>(bytes.size()), &reason);
        if (saved == SaveResult::Saved) return true;
        problem_ = (saved == SaveResult::CannotCreate ? "Cannot create file:\n"
                                                      : "Error writing file:\n") +
                   path_ + "\n" + reason.message();
        return false;
    }
    void discardDocument() override {
        if (painter_.isActive()) painter_.end();
    }

    std::string path_;
    std::string problem_;
};

}  // namespace

std::unique_ptr<PrintJob> QtPrinting::choosePrinter(Window* owner, int copies) {
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setCopyCount(copies);
    printer->setCollateCopies(true);
    QPrintDialog dialog(printer.get(), OwnerWidget(owner));
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintCollateCopies |
                      QAbstractPrintDialog::PrintShowPageSize);
    if (ExecBesideHelp(dialog) != QDialog::Accepted || !printer->isValid()) return nullptr;
    // The program prints every copy itself, each from its first page.
    const int chosen = printer->copyCount();
    printer->setCopyCount(1);
    UseMinimumMargins(*printer);
    const std::string pdf = printer->outputFileName().toStdString();
    if (printer->outputFormat() == QPrinter::PdfFormat && !pdf.empty())
        return std::make_unique<PdfFileJob>(pdf, *printer, chosen);
    return std::make_unique<PrinterJob>(std::move(printer), chosen);
}

bool QtPrinting::preview(Window* owner, const std::string& title, const PageWriter& writer) {
    QPrinter printer(QPrinter::HighResolution);
    UseMinimumMargins(printer);
    QDialog dialog(OwnerWidget(owner));
    dialog.setObjectName("PrintPreview");
    dialog.setWindowTitle(ControlTextToQt(title));
    auto* view = new QPrintPreviewWidget(&printer, &dialog);
    QObject::connect(view, &QPrintPreviewWidget::paintRequested, &dialog, [&](QPrinter* p) {
        PrinterJob job(*p, 1);
        writer(job);
    });
    // A row of buttons, whose mnemonics work as in every other dialog of the program.
    auto* bar = new QHBoxLayout;
    const auto button = [&](const char* text, auto action) {
        auto* b = new QPushButton(QObject::tr(text), &dialog);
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
    QObject::connect(view, &QPrintPreviewWidget::previewChanged, pages, [view, pages] {
        const int count = view->pageCount();
        pages->setText(count == 1 ? QObject::tr("1 page") : QObject::tr("%1 pages").arg(count));
    });
    auto* layout = new QVBoxLayout(&dialog);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addLayout(bar);
    layout->addWidget(view);
    const QRect screen = dialog.screen()->availableGeometry();
    dialog.resize(std::min(720, screen.width()), std::min(860, screen.height() * 9 / 10));
    return ExecBesideHelp(dialog) == QDialog::Accepted;
}

namespace {

// The console has no application of its own: fonts and printers need one with a screen, made on
// the offscreen platform for the job and gone with it, so that Qt's font caches go too.
struct ConsoleApplication {
    ConsoleApplication() {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "kvclone-cli";
        static char* argv[] = {name, nullptr};
        application = std::make_unique<QApplication>(argc, argv);
    }
    std::unique_ptr<QApplication> application;
};

// The page and resolution of a PDF printed to a file from the print dialog.
std::unique_ptr<QPrinter> PdfLayout() {
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    UseMinimumMargins(*printer);
    return printer;
}

// The application is a base before the job: made before the job's device and fonts, and gone
// after them.
class ConsolePdfJob : private ConsoleApplication, public PdfFileJob {
  public:
    ConsolePdfJob(const std::string& path, int copies) : PdfFileJob(path, *PdfLayout(), copies) {}
};

}  // namespace

std::unique_ptr<PrintJob> createPdfPrintJob(const std::string& path, int copies) {
    if (QCoreApplication::instance())
        return std::make_unique<PdfFileJob>(path, *PdfLayout(), copies);
    return std::make_unique<ConsolePdfJob>(path, copies);
}

}  // namespace platform::qt
