#include "cli_host.h"

#include <iostream>

#include <unistd.h>

namespace {
std::string ProgramPath() {
    char path[4096];
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    return n > 0 ? std::string(path, static_cast<std::size_t>(n)) : "";
}
}  // namespace

CliHost::CliHost() : iniProfile_(platform::IniProfile::defaultPath()) {
    profileOverride = &iniProfile_;
    modulePathValue = ProgramPath();
    onMessage = [](const platform::ShownMessage& m) {
        std::cerr << (m.caption.empty() ? "" : m.caption + ": ") << m.text << '\n';
    };
}
