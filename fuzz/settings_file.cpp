// The settings file, read and rewritten as its text. The input's first line is a value to
// store; the rest is the file as it was.
#include <array>
#include <sstream>
#include <string>

#include "platform/ini_profile.h"
#include "support/fuzz_target.h"

namespace {

struct Setting {
    const char* section;
    const char* key;
};

// The settings the program keeps.
constexpr std::array<Setting, 4> kSettings{{
    {"KV-640 Programmer", "Com"},
    {"KV-640 Programmer", "DataDir"},
    {"Ports", "COM1"},
    {"Ports", "COM2"},
}};

// Stands for a setting that is not in the file, which keeps it apart from one stored with an empty
// value.
constexpr const char* kMissing = "\x01missing";

std::vector<std::string> LinesOf(const std::string& text) {
    std::istringstream in(text);
    return platform::ProfileLines(in);
}

std::string Value(const std::vector<std::string>& lines, const Setting& s) {
    return platform::ProfileValue(lines, s.section, s.key, kMissing, std::string::npos);
}

// Strips blanks, tabs and carriage returns from both ends, leaving those inside: " a b\t" becomes
// "a b", and a value of blanks alone becomes empty.
std::string Trimmed(const std::string& s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string::npos) return "";
    return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

}  // namespace

// The first line of a seed also picks the setting by its length: "/tmp/kv640" has 10 characters,
// 10 % 4 = 2, so it goes to COM1 under Ports; "2" has one and goes to DataDir, starting from an
// empty file.
std::vector<FuzzSeed> FuzzSeeds() {
    std::vector<std::string> lines;
    platform::SetProfileValue(lines, "KV-640 Programmer", "Com", "1");
    platform::SetProfileValue(lines, "KV-640 Programmer", "DataDir", "/home/ham/radio");
    platform::SetProfileValue(lines, "Ports", "COM1", "/dev/ttyUSB0");
    std::string file;
    for (const auto& line : lines) file += line + "\n";
    return {{"settings", "/tmp/kv640\n" + file}, {"empty", "2\n"}};
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const auto newline = input.find('\n');
    // Without a newline there is no telling the value from the file, so the input is passed over.
    if (newline == std::string::npos) return 0;
    const std::string value = input.substr(0, newline);
    if (value.find('\r') != std::string::npos) return 0;  // never written as it stands
    const std::string file = input.substr(newline + 1);
    const Setting& changed = kSettings[value.size() % kSettings.size()];

    std::vector<std::string> lines = LinesOf(file);
    // Read before the store, as SetProfileValue changes lines in place. A missing setting is noted
    // as kMissing and must still be missing afterwards.
    std::array<std::string, kSettings.size()> before;
    for (std::size_t i = 0; i < kSettings.size(); ++i) before[i] = Value(lines, kSettings[i]);

    // Storing one value, and writing and reading the file again, keeps every other one.
    platform::SetProfileValue(lines, changed.section, changed.key, value);
    std::string written;
    for (const auto& line : lines) written += line + '\n';
    // Compares what comes back from the written text, not the lines in memory, so a value that
    // broke the line structure would show.
    const std::vector<std::string> reread = LinesOf(written);
    for (std::size_t i = 0; i < kSettings.size(); ++i) {
        const std::string now = Value(reread, kSettings[i]);
        // changed refers to an element of kSettings, so equal addresses mean the same setting.
        if (&kSettings[i] == &changed)
            FuzzCheck(now == Trimmed(value), "a stored value reads back");
        else
            FuzzCheck(now == before[i], "storing one value keeps the others");
    }
    return 0;
}
