#pragma once
// Whole files and data blocks as bytes, for comparing what the program wrote.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

using Bytes = std::vector<std::uint8_t>;

// Every byte of a file; empty when it cannot be read.
Bytes ReadFileBytes(const std::filesystem::path& path);
// Writes bytes as the whole of the file at path; returns path.
std::string WriteFileBytes(const std::string& path, const Bytes& bytes);

// The clone image inside a data block or a standard radio file; empty when the block is too
// short to hold one.
Bytes ImageIn(const Bytes& block);
