// The shell sits on top: it starts everything and dispatches the menu, so no other part of the
// program may include it, or the two would depend on each other.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

TEST(ShellLayering, NoOtherFolderOfTheProgramIncludesTheShell) {
    const fs::path src = KVCLONE_SOURCE_DIR "/src";
    int filesRead = 0;
    for (const auto& entry : fs::recursive_directory_iterator(src)) {
        if (!entry.is_regular_file()) continue;
        const fs::path relative = fs::relative(entry.path(), src);
        const std::string folder = relative.begin()->string();
        if (folder == "shell" || folder == "app") continue;  // the shell and the programs' mains
        std::ifstream in(entry.path());
        ++filesRead;
        std::string line;
        for (int number = 1; std::getline(in, line); ++number)
            EXPECT_EQ(line.find("#include \"shell/"), std::string::npos)
                << relative.string() << ":" << number << ": " << line;
    }
    EXPECT_GT(filesRead, 0) << "no sources found under " << src;
}

}  // namespace
