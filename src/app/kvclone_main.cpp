// kvclone: the desktop program.
#include "platform/qt/qt_host.h"
#include "shell/program.h"

int main(int argc, char** argv) {
    platform::qt::QtHost host(argc, argv);
    platform::setHost(&host);
    return RunProgram();
}
