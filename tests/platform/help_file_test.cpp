/*
 * Checks how help text becomes topics that are looked up by context number, and what a caller gets
 * when the text or the file is bad. ParseHelpText is given strings in memory and answers malformed
 * text with an error and no topics. LoadHelpFile takes a path and, on failure, also leaves one
 * topic describing the problem, so that contents() still has something to show. The last test
 * loads the help files of the source tree, so an edit there can fail it with no code changed.
 */
#include "platform/help_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace {

using platform::HelpFile;
using platform::LoadHelpFile;
using platform::ParseHelpText;

TEST(HelpFile, ReadsTopicsWithKeywordsParagraphsAndLinks) {
    // A UTF-8 byte order mark comes first and the line ends are mixed: the mark must not hide the
    // first @topic, and no carriage return may stay in a title or paragraph.
    const HelpFile file = ParseHelpText(
        "\xEF\xBB\xBF@topic 1 Contents\r\n"
        "@keywords one; two words ;\r\n"
        "First line\r\n"
        "  joins the second.\r\n"
        "\r\n"
        "Another paragraph.\r\n"
        "@see 106 Memory channels\r\n"
        "@topic 106 Memory channels\n"
        "Body.\n");
    ASSERT_TRUE(file.error.empty()) << file.error;
    ASSERT_EQ(file.topics.size(), 2u);
    const auto& contents = file.contents();
    EXPECT_EQ(contents.context, 1);
    EXPECT_EQ(contents.title, "Contents");
    // The text after the last semicolon is empty and gives no keyword.
    EXPECT_EQ(contents.keywords, (std::vector<std::string>{"one", "two words"}));
    EXPECT_EQ(contents.paragraphs,
              (std::vector<std::string>{"First line joins the second.", "Another paragraph."}));
    ASSERT_EQ(contents.links.size(), 1u);
    EXPECT_EQ(contents.links[0].context, 106);
    EXPECT_EQ(contents.links[0].text, "Memory channels");
    ASSERT_NE(file.find(106), nullptr);
    EXPECT_EQ(file.find(106)->paragraphs, (std::vector<std::string>{"Body."}));
    EXPECT_EQ(file.find(7), nullptr);
}

TEST(HelpFile, NamesTheLineOfAMalformedFile) {
    const std::pair<const char*, const char*> cases[] = {
        {"", "no topic"},
        {"text first\n@topic 1 T\n", "line 1: text before the first topic"},
        {"@topic one Title\n", "line 1: a topic needs a context number"},
        {"@topic 1 A\n@topic 1 B\n", "line 2: topic 1 is defined twice"},
        {"@topic 1 A\n@see x Other\n", "line 2: a link needs a context number"},
        {"@topic 1 A\n@bold text\n", "line 2: unknown directive @bold"},
    };
    for (const auto& [text, error] : cases) {
        const HelpFile file = ParseHelpText(text);
        EXPECT_NE(file.error.find(error), std::string::npos) << text << " gave " << file.error;
        // Topics read before the error are dropped too: in the @see case topic 1 is well formed,
        // yet the list is empty.
        EXPECT_TRUE(file.topics.empty());
    }
}

TEST(HelpFile, AMissingOrDamagedFileStillGivesATopicThatSaysSo) {
    const HelpFile missing = LoadHelpFile("/nonexistent/KVCLONE.hlp");
    EXPECT_FALSE(missing.error.empty());
    ASSERT_EQ(missing.topics.size(), 1u);
    EXPECT_EQ(missing.contents().title, "Help file not found");

    const auto path = std::filesystem::temp_directory_path() /
                      ("kvclone_damaged-" + std::to_string(::getpid()) + ".hlp");
    // The unnamed stream closes at the end of this statement, so the text is on disk before it is
    // loaded.
    std::ofstream(path) << "no topic here\n";
    const HelpFile damaged = LoadHelpFile(path.string());
    std::filesystem::remove(path);
    ASSERT_EQ(damaged.topics.size(), 1u);
    EXPECT_NE(damaged.contents().paragraphs.at(0).find("line 1"), std::string::npos);
}

TEST(HelpFile, TheProgramsHelpFilesHaveEveryTopicTheDialogsOpen) {
    const HelpFile help = LoadHelpFile(KVCLONE_SOURCE_DIR "/src/resources/help/KVCLONE.hlp");
    ASSERT_TRUE(help.error.empty()) << help.error;
    EXPECT_EQ(help.contents().context, 1);
    // The numbers are listed by hand: a context that a dialog newly opens is checked only once it
    // is added here.
    for (int context : {102, 103, 104, 106, 107, 108, 110, 111, 112, 113, 114, 115, 116}) {
        ASSERT_NE(help.find(context), nullptr) << context;
        EXPECT_FALSE(help.find(context)->title.empty());
    }
    const HelpFile howTo = LoadHelpFile(KVCLONE_SOURCE_DIR "/src/resources/help/WINHELP.HLP");
    ASSERT_TRUE(howTo.error.empty()) << howTo.error;
    EXPECT_EQ(howTo.contents().title, "How to Use Help");
}

}  // namespace
