/*
 * Reads and writes single settings in an INI file. Nothing is cached: each call reads the file
 * again, getString() looks the key up in its lines, and writeString() changes or adds one entry
 * and saves the whole text, so comments and other settings survive. The lookup and the change work
 * on a plain vector of lines and need no file. Trouble with the file is shown in a message box, so
 * a host must be installed before these calls.
 */
#include "platform/ini_profile.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <utility>

#include "platform/atomic_save.h"
#include "platform/file_system.h"
#include "platform/folders.h"
#include "platform/host.h"
#include "platform/text.h"

namespace platform {
namespace {

std::string trim(const std::string& s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string::npos) return "";
    const auto last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

std::optional<std::string> sectionName(const std::string& line) {
    const std::string t = trim(line);
    // The length comes first because front() and back() need a non-empty string. "[ Main ]" gives
    // "Main"; a line with text after the bracket is not a header.
    if (t.size() < 2 || t.front() != '[' || t.back() != ']') return std::nullopt;
    return trim(t.substr(1, t.size() - 2));
}

// The key of a "key=value" line, or nothing for comments and other lines.
std::optional<std::string> keyName(const std::string& line) {
    const std::string t = trim(line);
    if (t.empty() || t[0] == ';' || t[0] == '#') return std::nullopt;
    // The first "=" ends the key, so a value may contain more of them.
    const auto eq = t.find('=');
    if (eq == std::string::npos) return std::nullopt;
    return trim(t.substr(0, eq));
}

// Reading only a regular file reports anything else as an invalid argument.
std::string WhyUnreadable(const std::error_code& error) {
    if (error == std::errc::invalid_argument) return "It is not a regular file.";
    return error.message() + ".";
}

}  // namespace

IniProfile::IniProfile(std::string path) : path_(std::move(path)) {}

std::string IniProfile::defaultPath() {
    // A variable that is set but empty counts as not set.
    if (const char* p = std::getenv("KVCLONE_INI"); p && *p) return p;
    return (std::filesystem::path(UserFolder("XDG_CONFIG_HOME", ".config")) / "kvclone.ini")
        .string();
}

std::vector<std::string> ProfileLines(std::istream& text) {
    std::vector<std::string> lines;
    // A "\r" before the line break stays in the line; trim() removes it when the line is examined.
    for (std::string line; std::getline(text, line);) lines.push_back(line);
    return lines;
}

std::string ProfileValue(const std::vector<std::string>& lines, const std::string& section,
                         const std::string& key, const std::string& fallback,
                         std::size_t maxLength) {
    bool inSection = false;
    for (const auto& line : lines) {
        if (auto s = sectionName(line)) {
            // A section may appear more than once: each matching header opens it again, and the
            // first matching key wins.
            inSection = equalsIgnoringCase(*s, section);
            continue;
        }
        if (!inSection) continue;
        if (auto k = keyName(line); k && equalsIgnoringCase(*k, key)) {
            // keyName() found a key, so the line has a "=". "size = 10" gives "10", and an empty
            // value is returned as it is, not replaced by the fallback.
            const std::string value = trim(line.substr(line.find('=') + 1));
            return value.substr(0, maxLength);
        }
    }
    return fallback.substr(0, maxLength);
}

void SetProfileValue(std::vector<std::string>& lines, const std::string& section,
                     const std::string& key, const std::string& value) {
    const std::string entry = key + "=" + value;
    std::optional<std::size_t> sectionEnd;  // index after the section's last entry
    bool inSection = false;
    bool written = false;
    for (std::size_t i = 0; i < lines.size() && !written; ++i) {
        if (auto s = sectionName(lines[i])) {
            inSection = equalsIgnoringCase(*s, section);
            // In a section without entries, a new one goes right below the header.
            if (inSection) sectionEnd = i + 1;
            continue;
        }
        if (!inSection) continue;
        if (auto k = keyName(lines[i]); k && equalsIgnoringCase(*k, key)) {
            // The whole line is replaced, including the old spelling of the key and the blanks
            // around "=".
            lines[i] = entry;
            written = true;
        } else if (!trim(lines[i]).empty()) {
            // Blank lines do not move the end. With "[A]", "x=1", "" and "[B]", it is 2, so a new
            // entry lands below "x=1" and the blank line still separates the sections.
            sectionEnd = i + 1;
        }
    }
    if (!written && sectionEnd) {
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(*sectionEnd), entry);
    } else if (!written) {
        // A blank line sets the new section apart, unless the file is empty or already ends in
        // one.
        if (!lines.empty() && !trim(lines.back()).empty()) lines.emplace_back();
        lines.push_back("[" + section + "]");
        lines.push_back(entry);
    }
}

std::optional<std::vector<std::string>> IniProfile::readLines() const {
    // Only a regular file: a FIFO in its place must not hold up the program.
    std::vector<std::uint8_t> bytes;
    const std::error_code error = readFile(path_, OpenMode::ReadRegular, SIZE_MAX, bytes);
    // A missing file is no error: it counts as having no lines, so reading gives the fallbacks and
    // writing creates the file.
    if (error && error != std::errc::no_such_file_or_directory) {
        // The user is told once per object. The flag is set before the message box opens, so a
        // setting read meanwhile does not open a second one.
        if (!std::exchange(unreadableReported_, true))
            tell(
                formatText("Cannot read the settings file:\n%s\n%s\nThe settings are the "
                           "defaults for now, and no change to them is saved.",
                           {path_, WhyUnreadable(error)}));
        return std::nullopt;
    }
    std::istringstream in(std::string(bytes.begin(), bytes.end()));
    return ProfileLines(in);
}

void IniProfile::tell(const std::string& text) const {
    host().messageBox(nullptr, text, "Settings file", Icon::Exclamation, Buttons::Ok);
}

std::string IniProfile::getString(const std::string& section, const std::string& key,
                                  const std::string& fallback, std::size_t maxLength) const {
    // An unreadable file is treated like an empty one here, so the caller gets the fallback, cut
    // to maxLength.
    return ProfileValue(readLines().value_or(std::vector<std::string>{}), section, key, fallback,
                        maxLength);
}

bool IniProfile::writeString(const std::string& section, const std::string& key,
                             const std::string& value) {
    // A line break would end the value and start lines of its own, such as another section.
    if (value.find_first_of("\r\n") != std::string::npos) {
        tell(formatText("The setting %s of [%s] is not saved: its value holds a line break.",
                        {key, section}));
        return false;
    }
    // A file that exists but cannot be read is never replaced by one holding only this key.
    std::optional<std::vector<std::string>> lines = readLines();
    if (!lines) return false;
    SetProfileValue(*lines, section, key, value);

    const std::filesystem::path target(path_);
    // A bare file name has no folder to create.
    if (target.has_parent_path()) MakeFolders(target.parent_path().string());
    std::string text;
    // The last line also gets a line break, even if the file had none there.
    for (const auto& line : *lines) text += line + '\n';
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    if (saveAtomically(path_, bytes, text.size()) == SaveResult::Saved) return true;
    tell(formatText("Cannot save the settings file:\n%s", {path_}));  // the old one is whole
    return false;
}

}  // namespace platform
