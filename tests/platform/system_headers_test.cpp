// A Windows or macOS build needs new platform files only: the headers of one operating system
// are included in the platform layer alone. The simulator is a pseudo-terminal program and
// stays POSIX.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

namespace {

namespace fs = std::filesystem;

TEST(SystemHeaders, OnlyThePlatformLayerIncludesTheHeadersOfOneSystem) {
    const std::regex systemHeader(
        R"(#\s*include\s*<(unistd|fcntl|poll|termios|pty|dirent|pwd|dlfcn|windows|io)\.h>|)"
        R"(#\s*include\s*<(sys|arpa|netinet)/)");
    const fs::path src = KVCLONE_SOURCE_DIR "/src";
    int filesRead = 0;
    for (const auto& entry : fs::recursive_directory_iterator(src)) {
        if (!entry.is_regular_file()) continue;
        const std::string relative = fs::relative(entry.path(), src).generic_string();
        if (relative.starts_with("platform/") || relative.starts_with("app/sim/")) continue;
        std::ifstream in(entry.path());
        ++filesRead;
        std::string line;
        for (int number = 1; std::getline(in, line); ++number)
            EXPECT_FALSE(std::regex_search(line, systemHeader))
                << relative << ":" << number << ": " << line;
    }
    EXPECT_GT(filesRead, 0) << "no sources found under " << src;
}

}  // namespace
