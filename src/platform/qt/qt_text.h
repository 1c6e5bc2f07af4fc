#pragma once
// The program's texts on Qt's strings, for the windows and for the printed pages alike.
#include <QString>
#include <string>

namespace platform::qt {

// The texts inside dialog controls carry the radio's own bytes (comments, names): one character
// a byte, so whatever the radio holds is shown and comes back unchanged, and what is typed
// outside that set comes back as '?'.
inline QString ControlTextToQt(const std::string& text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}
inline std::string ControlTextFromQt(const QString& text) {
    return text.toLatin1().toStdString();
}

}  // namespace platform::qt
