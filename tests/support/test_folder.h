#pragma once
// A folder of the running test's own in the temporary folder.
#include <filesystem>
#include <string>

// The folder prefix + suite + "-" + test + "-" + process id, made empty; the test removes it.
std::filesystem::path NewTestFolder(const std::string& prefix);
