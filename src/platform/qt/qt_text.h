#pragma once
// The program's texts on Qt's strings, for the windows and for the printed pages alike.
#include <QByteArray>
#include <QString>
#include <string>
#include <string_view>

#include "platform/text_encoding.h"

namespace platform::qt {

// The texts inside dialog controls carry the radio's own bytes (comments, names): one character
// a byte, so whatever the radio holds is shown and comes back unchanged, and what is typed or
// pasted outside that set comes back by the import's rule: its plain form, or '?'.
inline QString ControlTextToQt(const std::string& text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}
inline std::string ControlTextFromQt(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    return ToProgramText(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())),
                         TextEncoding::Utf8);
}

}  // namespace platform::qt
