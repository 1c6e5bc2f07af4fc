#pragma once
// A directory of the test's own, emptied before and removed after, on the headless platform.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/headless/headless_host.h"
#include "support/file_bytes.h"

// Every byte of a file as text; "" when it cannot be read.
std::string TextOf(const std::string& path);
// The permission bits of what is at path (a link's target).
unsigned ModeOf(const std::string& path);

class ScratchDirTest : public ::testing::Test {
  protected:
    ScratchDirTest();
    ~ScratchDirTest() override;

    std::string PathOf(const std::string& name) const { return (dir / name).string(); }
    std::string WriteFile(const std::string& name, const std::string& text,
                          unsigned mode = 0644) const;
    // The names in the directory, sorted.
    std::vector<std::string> Entries() const;

    platform::HeadlessHost ui;
    std::filesystem::path dir;
};
