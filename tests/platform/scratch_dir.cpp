/*
 * Gives each platform test a folder of its own and a headless host that gathers its messages. The
 * constructor registers ui as the host and the destructor withdraws it before ui is destroyed, so
 * two fixtures cannot be in use at once.
 */
#include "scratch_dir.h"

#include <algorithm>
#include <fstream>

#include "support/test_folder.h"

ScratchDirTest::ScratchDirTest() : dir(NewTestFolder("kvclone-platform-")) {
    platform::setHost(&ui);
}

ScratchDirTest::~ScratchDirTest() {
    platform::setHost(nullptr);
    std::error_code ignored;
    // A test may have taken away the owner's rights to the folder, and the removal needs them.
    std::filesystem::permissions(dir, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(dir, ignored);
}

std::string ScratchDirTest::WriteFile(const std::string& name, const std::string& text,
                                      unsigned mode) const {
    const std::string path = PathOf(name);
    std::ofstream(path, std::ios::binary) << text;
    // Set after writing, since a mode without write permission could stop the file from being
    // opened.
    std::filesystem::permissions(path, static_cast<std::filesystem::perms>(mode));
    return path;
}

std::string TextOf(const std::string& path) {
    const Bytes bytes = ReadFileBytes(path);
    return std::string(bytes.begin(), bytes.end());
}

unsigned ModeOf(const std::string& path) {
    return static_cast<unsigned>(std::filesystem::status(path).permissions());
}

std::vector<std::string> ScratchDirTest::Entries() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        names.push_back(entry.path().filename().string());
    std::ranges::sort(names);
    return names;
}
