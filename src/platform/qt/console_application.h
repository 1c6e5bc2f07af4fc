#pragma once
// The Qt application of the console, which has none of its own: a QCoreApplication for the
// serial port's calls, a QGuiApplication for the fonts of PDF pages and pictures. The platform is
// the offscreen one, which only a QGuiApplication reads, so no display is needed.
#include <QCoreApplication>
#include <memory>

namespace platform::qt {

// An application of the given kind while this lives; none where one runs already, which then
// serves. Qt reads its own options from the arguments it is given, so the program's stay
// untouched.
template <class Application>
class ConsoleApplication {
  public:
    ConsoleApplication() {
        if (QCoreApplication::instance()) return;
        qputenv("QT_QPA_PLATFORM", "offscreen");
        application_ = std::make_unique<Application>(argc_, argv_);
    }
    ConsoleApplication(const ConsoleApplication&) = delete;
    ConsoleApplication& operator=(const ConsoleApplication&) = delete;

  private:
    // Qt keeps pointing to the command line it was given.
    int argc_ = 1;
    char name_[12] = "kvclone-cli";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<Application> application_;
};

}  // namespace platform::qt
