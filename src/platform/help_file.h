#pragma once
// The program's help files: UTF-8 text in topics. A line "@topic <context> <title>" starts a
// topic (the first one is the file's contents topic), an optional "@keywords one; two" gives
// its index entries, "@see <context> <text>" links to another topic of the file, and every
// other line is body text: lines join into paragraphs, a blank line ends a paragraph.
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct HelpLink {
    int context = 0;
    std::string text;
};

struct HelpTopic {
    int context = 0;
    std::string title;
    std::vector<std::string> keywords;
    std::vector<std::string> paragraphs;
    std::vector<HelpLink> links;
};

struct HelpFile {
    std::vector<HelpTopic> topics;  // never empty once loaded: a missing file gives one topic
    std::string error;              // why the file could not be used; "" when it could

    const HelpTopic& contents() const { return topics.front(); }
    const HelpTopic* find(int context) const;
};

// Parses the text of a help file; a malformed file gives an error naming the line and no topics.
HelpFile ParseHelpText(std::string_view text);

// Reads and parses a help file. When it cannot be read or parsed, the result holds one topic
// that says so, so a help window always has something to show.
HelpFile LoadHelpFile(const std::string& path);

}  // namespace platform
