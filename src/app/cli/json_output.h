#pragma once
// The --json form of the console's reports: one JSON document on standard output, with the
// content of the text form.
#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>
#include <string>

// Keys keep the order they are written in, as the text form's lines do.
using Json = nlohmann::ordered_json;

// Prints the document, indented, and a line end. Bytes of the radio's texts that are not UTF-8
// (names and comments hold one byte a character) come out as U+FFFD.
void PrintJson(const Json& document);

// Adds --json to a command whose document holds what the description says.
void AddJsonFlag(CLI::App* command, bool& json, const std::string& document);
