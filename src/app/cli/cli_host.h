#pragma once
// The console platform: dialogs are played by the command, message boxes go to standard error.
#include <memory>

#include "platform/headless/headless_host.h"
#include "platform/ini_profile.h"

class CliHost : public platform::HeadlessHost {
public:
    CliHost();

private:
    platform::IniProfile iniProfile_;
};
