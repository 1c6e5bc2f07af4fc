/*
 * Turns the text of a help file into topics with their keywords, paragraphs and links.
 * LoadHelpFile() reads the bytes and hands them to ParseHelpText(), which goes through them line
 * by line and adds to the topic started last. The paragraph being built is kept outside the
 * topics, so it has to be closed before another topic starts and once more at the end. The first
 * malformed line stops the parse, and LoadHelpFile() turns that error into a topic the reader can
 * see.
 */
#include "platform/help_file.h"

#include <charconv>
#include <fstream>
#include <sstream>

namespace platform {
namespace {

// The result is a view into the same characters, so the text must outlive it.
std::string_view Trim(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

// "<number> <text>" as it follows @topic and @see; false when the number is missing.
bool SplitNumbered(std::string_view rest, int& number, std::string& text) {
    rest = Trim(rest);
    const auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), number);
    // The number must end at a blank or at the end of the line: "12 Setup" gives 12 and "Setup",
    // while "12a" is refused.
    if (ec != std::errc{} || (end != rest.data() + rest.size() && *end != ' ' && *end != '\t'))
        return false;
    text = std::string(Trim(rest.substr(static_cast<std::size_t>(end - rest.data()))));
    return true;
}

std::vector<std::string> SplitKeywords(std::string_view rest) {
    std::vector<std::string> words;
    while (!rest.empty()) {
        const auto semicolon = rest.find(';');
        const std::string_view word = Trim(rest.substr(0, semicolon));
        // Empty entries are dropped, so "print;; page" gives two keywords.
        if (!word.empty()) words.emplace_back(word);
        if (semicolon == std::string_view::npos) break;
        rest.remove_prefix(semicolon + 1);
    }
    return words;
}

bool StartsWithDirective(std::string_view line, std::string_view name, std::string_view& rest) {
    if (line.substr(0, name.size()) != name) return false;
    rest = line.substr(name.size());
    // The name must end here, so "@seen" is not taken for "@see".
    return rest.empty() || rest.front() == ' ' || rest.front() == '\t';
}

HelpFile Failure(std::string error) {
    HelpFile file;
    file.error = std::move(error);
    return file;
}

}  // namespace

const HelpTopic* HelpFile::find(int context) const {
    // The pointer leads into topics and is good only until that vector changes.
    for (const auto& topic : topics)
        if (topic.context == context) return &topic;
    return nullptr;
}

HelpFile ParseHelpText(std::string_view text) {
    // A UTF-8 byte order mark would otherwise stand before the first "@topic" and keep it from
    // being recognised.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    HelpFile file;
    std::string paragraph;
    auto endParagraph = [&] {
        // Needs at least one topic. The clear() below is needed because a moved-from string has no
        // specified content.
        if (!paragraph.empty()) file.topics.back().paragraphs.push_back(std::move(paragraph));
        paragraph.clear();
    };
    int lineNumber = 0;
    while (!text.empty()) {
        const auto newline = text.find('\n');
        std::string_view raw = text.substr(0, newline);
        // A last line without a line break uses up the rest of the text, which ends the loop.
        text.remove_prefix(newline == std::string_view::npos ? text.size() : newline + 1);
        ++lineNumber;
        if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
        const std::string_view line = Trim(raw);
        const std::string where = "line " + std::to_string(lineNumber) + ": ";
        std::string_view rest;

        if (StartsWithDirective(line, "@topic", rest)) {
            // The open paragraph belongs to the previous topic, so it is stored before the new one
            // becomes the last.
            if (!file.topics.empty()) endParagraph();
            HelpTopic topic;
            if (!SplitNumbered(rest, topic.context, topic.title))
                return Failure(where + "a topic needs a context number");
            if (file.find(topic.context))
                return Failure(where + "topic " + std::to_string(topic.context) +
                               " is defined twice");
            file.topics.push_back(std::move(topic));
            continue;
        }
        // Only blank lines may come before the first topic; past this check topics.back() is
        // valid.
        if (file.topics.empty()) {
            if (line.empty()) continue;
            return Failure(where + "text before the first topic");
        }
        HelpTopic& topic = file.topics.back();
        // Keywords and links do not end a paragraph: text lines before and after them are joined.
        if (StartsWithDirective(line, "@keywords", rest)) {
            for (auto& word : SplitKeywords(rest)) topic.keywords.push_back(std::move(word));
        } else if (StartsWithDirective(line, "@see", rest)) {
            HelpLink link;
            if (!SplitNumbered(rest, link.context, link.text))
                return Failure(where + "a link needs a context number");
            topic.links.push_back(std::move(link));
        } else if (!line.empty() && line.front() == '@') {
            return Failure(where + "unknown directive " +
                           std::string(line.substr(0, line.find(' '))));
        } else if (line.empty()) {
            endParagraph();
        } else {
            // "Press F1" and "for help." on two lines become "Press F1 for help."
            if (!paragraph.empty()) paragraph += ' ';
            paragraph += line;
        }
    }
    if (file.topics.empty()) return Failure("the file holds no topic");
    // The last paragraph may have no blank line after it to close it.
    endParagraph();
    return file;
}

HelpFile LoadHelpFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    HelpFile file;
    std::string reason;
    if (!in) {
        reason = "The help file " + path + " was not found.";
    } else {
        std::ostringstream text;
        text << in.rdbuf();
        file = ParseHelpText(text.str());
        if (file.error.empty()) return file;
        reason = "The help file " + path + " cannot be read: " + file.error + ".";
    }
    HelpTopic missing;
    missing.title = "Help file not found";
    missing.paragraphs.push_back(std::move(reason));
    file.topics = {std::move(missing)};
    // A parse error keeps its own message, with the line number where there is one.
    if (file.error.empty()) file.error = "not found";
    return file;
}

}  // namespace platform
