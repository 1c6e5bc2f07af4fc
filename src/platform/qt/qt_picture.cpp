/*
 * Paints a picture, a background and a list of shapes, through one routine, whether the target is
 * a caller's painter, an SVG or a PNG. The encoders paint into memory and hand back the file's
 * bytes, with empty bytes meaning failure. Text needs a running Gui application for its fonts:
 * encoding provides for one itself, while painting on a given painter relies on the caller's.
 */
#include "platform/qt/qt_picture.h"

#include <QBuffer>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>

#include "platform/qt/console_application.h"
#include "platform/qt/qt_color.h"
#include "platform/qt/qt_text.h"

namespace platform::qt {

namespace {

// The fixed-pitch font whose cell the program's pictures are laid out with.
QFont PictureFont() {
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    // Sized in pixels, not points, so the text keeps to the layout's line height whatever the
    // device's resolution.
    font.setPixelSize(kPictureTextHeight - 1);
    return font;
}

struct ShapePainter {
    QPainter& p;
    void operator()(const FilledRect& s) const {
        p.fillRect(s.rect.left, s.rect.top, s.rect.width(), s.rect.height(), ToQColor(s.fill));
    }
    void operator()(const FramedRect& s) const {
        p.setPen(ToQColor(s.line));
        p.setBrush(Qt::NoBrush);
        // An outline one pixel wide covers one pixel more than the size given: a width of 10 is
        // passed as 9 and fills columns 0 to 9.
        p.drawRect(s.rect.left, s.rect.top, s.rect.width() - 1, s.rect.height() - 1);
    }
    void operator()(const Line& s) const {
        p.setPen(QPen(ToQColor(s.color), s.width));
        p.drawLine(s.x1, s.y1, s.x2, s.y2);
    }
    void operator()(const Text& s) const {
        p.setPen(ToQColor(s.color));
        // The spare cell keeps the last character from being clipped where the font runs slightly
        // wide.
        p.drawText(QRect(s.x, s.top, TextWidth(s.text) + kPictureCharWidth, kPictureTextHeight),
                   Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                   ControlTextToQt(s.text));
    }
};

void PaintAll(QPainter& painter, const Picture& picture) {
    painter.fillRect(0, 0, picture.width, picture.height, ToQColor(picture.background));
    painter.setFont(PictureFont());
    const ShapePainter paint{painter};
    // Later shapes cover earlier ones, so the list's order matters.
    for (const Shape& shape : picture.shapes) std::visit(paint, shape);
}

QByteArray Svg(const Picture& picture) {
    QBuffer buffer;
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize({picture.width, picture.height});
    svg.setViewBox(QRect(0, 0, picture.width, picture.height));
    svg.setTitle("Band map");
    QPainter painter;
    if (!painter.begin(&svg)) return {};
    PaintAll(painter, picture);
    // The generator writes the document out only as painting ends, so the buffer is read after
    // this.
    painter.end();
    return buffer.data();
}

QByteArray Png(const Picture& picture) {
    QImage image(picture.width, picture.height, QImage::Format_RGB32);
    {
        // The painter must be gone before the image is saved.
        QPainter painter(&image);
        PaintAll(painter, picture);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG")) return {};
    return bytes;
}

}  // namespace

void PaintPicture(QPainter& painter, const Picture& picture) {
    PaintAll(painter, picture);
}

std::vector<std::uint8_t> EncodePicture(const Picture& picture, PictureFormat format) {
    if (picture.width <= 0 || picture.height <= 0) return {};
    const ConsoleApplication<QGuiApplication> application;  // for the fonts
    const QByteArray bytes = format == PictureFormat::Svg ? Svg(picture) : Png(picture);
    return {bytes.begin(), bytes.end()};
}

}  // namespace platform::qt
