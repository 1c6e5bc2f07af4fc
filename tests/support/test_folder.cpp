/*
 * Gives the running test an empty folder. It needs a current test, as current_test_info is null
 * outside one.
 */
#include "support/test_folder.h"

#include <gtest/gtest.h>
#include <unistd.h>

std::filesystem::path NewTestFolder(const std::string& prefix) {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() /
        (prefix + test->test_suite_name() + "-" + test->name() + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}
