// The console runs where no desktop is installed: it links Qt's serial port and its painting of
// PDF pages, never the widgets or the printer support of the desktop program.
#include <gtest/gtest.h>

#include <string>

#include "support/command_output.h"

namespace {

TEST(CliLibraries, TheConsoleLinksNoWidgetsAndNoPrinterSupport) {
    const std::string libraries = CommandOutput("ldd " KVCLONE_BINARY_DIR "/kvclone-cli");
    ASSERT_NE(libraries.find("libQt6Core"), std::string::npos) << libraries;
    EXPECT_EQ(libraries.find("libQt6Widgets"), std::string::npos) << libraries;
    EXPECT_EQ(libraries.find("libQt6PrintSupport"), std::string::npos) << libraries;
}

}  // namespace
