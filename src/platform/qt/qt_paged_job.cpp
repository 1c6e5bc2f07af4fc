#include "platform/qt/qt_paged_job.h"

#include <QBuffer>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLocale>
#include <QPdfWriter>
#include <algorithm>

#include "platform/atomic_save.h"
#include "platform/qt/console_application.h"
#include "platform/qt/qt_text.h"

namespace platform::qt {
namespace {

// The listing's columns line up only in a fixed-pitch font.
QFont ListingFont() {
    QFont font(QStringLiteral("Monospace"), 10);
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    return font;
}

// The PDF is made in memory, so that nothing can fail on the way but the save.
struct PdfInMemory {
    PdfInMemory(const QPageLayout& layout, int resolution) {
        buffer.open(QIODevice::WriteOnly);
        writer.setResolution(resolution);
        writer.setPageLayout(layout);
    }
    QBuffer buffer;
    QPdfWriter writer{&buffer};
};

class PdfFileJob : private PdfInMemory, public PaintedJob {
  public:
    PdfFileJob(const std::string& path, const QPageLayout& layout, int resolution, int copies)
        : PdfInMemory(layout, resolution), PaintedJob(writer, copies), path_(path) {}
    ~PdfFileJob() override { discardUnfinished(); }
    std::string problem() const override { return problem_; }

  private:
    void setDocumentInfo(const QString& title, const QString& creator) override {
        writer.setTitle(title);
        writer.setCreator(creator);
    }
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

// What the desktop's PDF printer takes when no printer says otherwise: its high resolution, no
// margins, and the paper of the user's country.
constexpr int kPdfResolution = 1200;
QPageLayout PdfPage() {
    const bool letter = QLocale::system().measurementSystem() == QLocale::ImperialUSSystem;
    return QPageLayout(QPageSize(letter ? QPageSize::Letter : QPageSize::A4),
                       QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Point);
}

// Where no application runs, the fonts need one, made for the job and gone with it, so that Qt's
// font caches go too. It is a base before the job: made before the job's device and fonts, and
// gone after them.
class ConsolePdfJob : private ConsoleApplication<QGuiApplication>, public PdfFileJob {
  public:
    ConsolePdfJob(const std::string& path, int copies)
        : PdfFileJob(path, PdfPage(), kPdfResolution, copies) {}
};

}  // namespace

void UseMinimumMargins(QPagedPaintDevice& device) {
    QPageLayout layout = device.pageLayout();
    layout.setMode(QPageLayout::StandardMode);
    layout.setMargins(layout.minimumMargins());
    device.setPageLayout(layout);
}

PaintedJob::PaintedJob(QPagedPaintDevice& device, int copies)
    : PrintJob(copies), device_(device), font_(ListingFont(), &device) {}

PageMetrics PaintedJob::pageMetrics() const {
    return {device_.logicalDpiX(), device_.logicalDpiY(), device_.height()};
}

std::optional<TextMetrics> PaintedJob::textMetrics() const {
    const QFontMetrics metrics(font_, &device_);
    return TextMetrics{metrics.height(), metrics.leading()};
}

bool PaintedJob::beginDocument(const std::string& name, const std::string& creator) {
    setDocumentInfo(ControlTextToQt(name), ControlTextToQt(creator));
    if (!painter_.begin(&device_)) return false;
    painter_.setFont(font_);
    painter_.setPen(Qt::black);
    const QFontMetrics metrics(font_, &device_);
    ascent_ = metrics.ascent();
    cell_ = metrics.horizontalAdvance(QLatin1Char('0'));
    space_ = metrics.horizontalAdvance(QLatin1Char(' '));
    return true;
}

bool PaintedJob::beginPage(int pageNumber) {
    return pageNumber == 1 || device_.newPage();
}

// Each word at the column of its first character, as a fixed-pitch font places it, yet never over
// the word before it: the listing's columns line up in whatever font the system gives, also where
// it has no fixed-pitch font (then "TSql" is wider than "T   ").
void PaintedJob::drawText(int x, int y, const std::string& text) {
    const QString line = ControlTextToQt(text);
    const QFontMetrics metrics(font_, &device_);
    int free = x;  // where the word before ends, with a blank after it
    for (qsizetype start = 0; start < line.size();) {
        if (line[start] == ' ') {
            ++start;
            continue;
        }
        qsizetype end = line.indexOf(' ', start);
        if (end < 0) end = line.size();
        const QString word = line.mid(start, end - start);
        const int at = std::max(x + static_cast<int>(start) * cell_, free);
        painter_.drawText(QPoint(at, y + ascent_), word);
        free = at + metrics.horizontalAdvance(word) + space_;
        start = end;
    }
}

std::unique_ptr<PrintJob> createPdfFileJob(const std::string& path, const QPageLayout& layout,
                                           int resolution, int copies) {
    return std::make_unique<PdfFileJob>(path, layout, resolution, copies);
}

std::unique_ptr<PrintJob> createPdfPrintJob(const std::string& path, int copies) {
    return std::make_unique<ConsolePdfJob>(path, copies);
}

}  // namespace platform::qt
