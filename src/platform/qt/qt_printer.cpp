#include "platform/qt/qt_printer.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QToolBar>
#include <QVBoxLayout>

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

QWidget* OwnerWidget(const Window* owner) {
    QWidget* w = WidgetOf(owner);
    return w ? w->window() : QApplication::activeModalWidget();
}

// A job painting on a paged device in the device's own pixels.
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
    bool finishDocument() override { return painter_.end(); }
    // Ends the painting and removes a file written so far.
    void dropOutput(const QString& file) {
        if (painter_.isActive()) painter_.end();
        if (!file.isEmpty()) QFile::remove(file);
    }

  private:
    virtual void nameDocument(const QString& name) = 0;
    bool beginDocument(const std::string& name) override {
        nameDocument(ControlTextToQt(name));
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
    QPainter painter_;
    int ascent_ = 0;
};

class PrinterJob : public PaintedJob {
  public:
    // owned: the printer the print dialog set up, which the job keeps.
    PrinterJob(QPrinter& printer, std::unique_ptr<QPrinter> owned, int copies)
        : PaintedJob(printer, copies), printer_(printer), owned_(std::move(owned)) {}
    ~PrinterJob() override { discardUnfinished(); }

  private:
    void nameDocument(const QString& name) override { printer_.setDocName(name); }
    bool finishDocument() override {
        return PaintedJob::finishDocument() && printer_.printerState() != QPrinter::Error;
    }
    void discardDocument() override {
        printer_.abort();
        dropOutput(printer_.outputFormat() == QPrinter::PdfFormat ? printer_.outputFileName()
                                                                  : QString());
    }

    QPrinter& printer_;
    std::unique_ptr<QPrinter> owned_;
};

// Made before the job's painting base, which paints on it.
struct PdfWriterHolder {
    explicit PdfWriterHolder(const QString& path) : writer(path) {
        writer.setPageSize(QPageSize(QPageSize::Letter));
        UseMinimumMargins(writer);
    }
    QPdfWriter writer;
};

class PdfFileJob : private PdfWriterHolder, public PaintedJob {
  public:
    PdfFileJob(const QString& path, int copies)
        : PdfWriterHolder(path), PaintedJob(writer, copies), path_(path) {}
    ~PdfFileJob() override { discardUnfinished(); }

  private:
    void nameDocument(const QString& name) override { writer.setTitle(name); }
    void discardDocument() override { dropOutput(path_); }

    QString path_;
};

}  // namespace

std::unique_ptr<PrintJob> QtPrinting::choosePrinter(Window* owner, int copies) {
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setCopyCount(copies);
    printer->setCollateCopies(true);
    QPrintDialog dialog(printer.get(), OwnerWidget(owner));
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintCollateCopies |
                      QAbstractPrintDialog::PrintShowPageSize);
    if (dialog.exec() != QDialog::Accepted || !printer->isValid()) return nullptr;
    // The program prints every copy itself, each from its first page.
    const int chosen = printer->copyCount();
    printer->setCopyCount(1);
    UseMinimumMargins(*printer);
    QPrinter& device = *printer;
    return std::make_unique<PrinterJob>(device, std::move(printer), chosen);
}

bool QtPrinting::preview(Window* owner, const std::string& title, const PageWriter& writer) {
    QPrinter printer(QPrinter::HighResolution);
    UseMinimumMargins(printer);
    QDialog dialog(OwnerWidget(owner));
    dialog.setObjectName("PrintPreview");
    dialog.setWindowTitle(ControlTextToQt(title));
    auto* view = new QPrintPreviewWidget(&printer, &dialog);
    QObject::connect(view, &QPrintPreviewWidget::paintRequested, &dialog, [&](QPrinter* p) {
        PrinterJob job(*p, nullptr, 1);
        writer(job);
    });
    auto* bar = new QToolBar(&dialog);
    bar->addAction(QObject::tr("&Print..."), &dialog, &QDialog::accept);
    bar->addSeparator();
    bar->addAction(QObject::tr("Zoom &In"), view, [view] { view->zoomIn(); });
    bar->addAction(QObject::tr("Zoom &Out"), view, [view] { view->zoomOut(); });
    bar->addAction(QObject::tr("Fit &Width"), view, &QPrintPreviewWidget::fitToWidth);
    bar->addAction(QObject::tr("Whole Pa&ge"), view, &QPrintPreviewWidget::fitInView);
    bar->addSeparator();
    auto* pages = new QLabel(&dialog);
    bar->addWidget(pages);
    bar->addSeparator();
    bar->addAction(QObject::tr("&Close"), &dialog, &QDialog::reject);
    QObject::connect(view, &QPrintPreviewWidget::previewChanged, pages, [view, pages] {
        const int count = view->pageCount();
        pages->setText(count == 1 ? QObject::tr(" 1 page ") : QObject::tr(" %1 pages ").arg(count));
    });
    auto* layout = new QVBoxLayout(&dialog);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(bar);
    layout->addWidget(view);
    dialog.resize(720, 860);
    return dialog.exec() == QDialog::Accepted;
}

std::unique_ptr<PrintJob> createPdfPrintJob(const std::string& path, int copies) {
    if (!QCoreApplication::instance()) {
        // Fonts and painting need a GUI application; the console has no display to give one.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "kvclone-cli";
        static char* argv[] = {name, nullptr};
        static QGuiApplication application(argc, argv);
    }
    return std::make_unique<PdfFileJob>(QString::fromStdString(path), copies);
}

}  // namespace platform::qt
