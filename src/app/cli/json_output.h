#pragma once
// The --json form of the console's reports: one JSON document on standard output, with the
// content of the text form.
#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>
#include <string>

// Keys keep the order they are written in, as the text form's lines do.
using Json = nlohmann::ordered_json;

// Prints the document, indented, and a line end. The radio's texts go in as UTF-8
// (platform::ProgramTextToUtf8); any other byte that is not UTF-8, in a file name say, comes
// out as U+FFFD rather than failing the document.
void PrintJson(const Json& document);

// Adds --json to a command whose document holds what the description says.
void AddJsonFlag(CLI::App* command, bool& json, const std::string& document);
