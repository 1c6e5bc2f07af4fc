// kvclone-cli print, run as a user runs it: the listing as text, and as a PDF whose text and
// pages are read back with the poppler tools.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "support/cli_runner.h"
#include "support/command_output.h"

namespace {

// Runs the command-line program through the shell and judges it by exit status, standard output,
// standard error and the PDF it leaves. Each test gets a fresh new.kvf, made by the program's own
// new command, in a directory that goes when the fixture does. Tests that need tones or names
// write a CSV list, import it into a second file and print that one. The text listing is compared
// byte for byte, while a PDF is searched for words or measured by their positions in points.
class CliPrintTest : public ::testing::Test {
  protected:
    CliPrintTest() {
        // The process id keeps test programs that run at the same time out of each other's
        // directory. Tests within one process use the same name in turn, each after the destructor
        // of the last has removed it.
        dir = std::filesystem::temp_directory_path() /
              ("kvclone-cli-print-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        file = (dir / "new.kvf").string();
        pdf = (dir / "listing.pdf").string();
        // EXPECT and not ASSERT: ASSERT returns from the function on failure, in a form a
        // constructor does not allow. A failure here is recorded and the test body still runs.
        EXPECT_EQ(RunCli("new '" + file + "'").status, 0);
    }
    ~CliPrintTest() override { std::filesystem::remove_all(dir); }

    // The same number as first and last page limits the output to one page, and the closing "-"
    // sends it to standard output. -layout keeps columns apart by runs of spaces, which the
    // searches for whole rows depend on.
    std::string PdfText(int page) const {
        return CommandOutput("pdftotext -layout -f " + std::to_string(page) + " -l " +
                             std::to_string(page) + " '" + pdf + "' -");
    }
    // Reads the number behind the 6 characters of "Pages:"; stoi skips the padding between. Output
    // without that label, as when there is no PDF to read, gives -1, so the caller's comparison
    // fails instead of stoi throwing.
    int PdfPages() const {
        const std::string info = CommandOutput("pdfinfo '" + pdf + "'");
        const auto at = info.find("Pages:");
        return at == std::string::npos ? -1 : std::stoi(info.substr(at + 6));
    }

    std::filesystem::path dir;
    std::string file;
    std::string pdf;
};

const std::string kRule(71, '-');

// The stream is a temporary, so the file is flushed and closed when the statement ends, before the
// program is started to read it.
void WriteText(const std::string& path, const std::string& text) {
    std::ofstream(path) << text;
}

TEST_F(CliPrintTest, TheListingAsText) {
    const CliResult run = RunCli("print '" + file + "'");
    EXPECT_EQ(run.status, 0);
    // Trailing spaces count: a row without a comment is still padded to the comment column, 36
    // characters in.
    EXPECT_EQ(run.out,
              "KV-640 Programmer file: new.kvf\n"
              "\n"
              " #  Receive  Offset  TSql  Enc   S   Comment\n"
              "-------------------------------Memories--------------------------------\n" +
                  kRule +
                  "\n"
                  "  1 146.010   0.600                 \n"
                  "  2 440.000   5.000                 \n"
                  " 1A 140.000   0.600                 \n"
                  " 1B 450.000   5.000                 \n"
                  "\n" +
                  kRule + "\n");
}

TEST_F(CliPrintTest, ThreeCopiesInAPdfEachOnItsOwnPage) {
    const CliResult run = RunCli("print '" + file + "' --pdf '" + pdf + "' --copies 3");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "");
    ASSERT_EQ(PdfPages(), 3);
    for (int page = 1; page <= 3; ++page) {
        const std::string text = PdfText(page);
        // Adds the page's text to the message of a failure below, until the end of this pass of
        // the loop.
        SCOPED_TRACE(text);
        EXPECT_NE(text.find("KV-640 Programmer file: new.kvf"), std::string::npos);
        EXPECT_NE(text.find("Memories"), std::string::npos);
        EXPECT_NE(text.find("  1 146.010   0.600"), std::string::npos);
        EXPECT_NE(text.find(" 1B 450.000   5.000"), std::string::npos);
        EXPECT_NE(text.find(kRule), std::string::npos);
    }
    // The expected lines include the padding pdfinfo puts behind its labels. The title is the
    // file's name without its directory.
    EXPECT_EQ(CommandOutput("pdfinfo '" + pdf + "' | grep -E '^(Title|Creator):'"),
              "Title:           new.kvf\nCreator:         KV-640 Programmer\n");
}

// Words are placed in whole units of the PDF's 1200 dpi, 0.06 pt each, and the system's font may
// round a word a unit or two off its column; one character of the 10-point listing is about 6 pt,
// and a word moved by one is far outside this.
constexpr double kSameColumnPt = 0.5;

// Where the system has no fixed-pitch font, the words still stand at their columns.
TEST_F(CliPrintTest, ToneColumnsLineUpInAPdfWithoutAFixedPitchFont) {
    const std::string list = (dir / "tones.csv").string();
    const std::string tones = (dir / "tones.kvf").string();
    const std::string fonts = (dir / "no-mono.conf").string();
    WriteText(list,
              "Location,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq\n"
              "2,146.940,-,0.600,Tone,100.0,88.5\n"
              "3,146.520,,0,TSQL,88.5,100.0\n");
    // A fontconfig configuration that takes in the system's own and then rejects fonts whose
    // spacing is 100, fontconfig's value for fixed pitch. The proportional fonts stay, so there is
    // still something to print with.
    WriteText(fonts,
              "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n"
              "<fontconfig><include ignore_missing=\"yes\">/etc/fonts/fonts.conf</include>"
              "<selectfont><rejectfont><pattern><patelt name=\"spacing\"><int>100</int>"
              "</patelt></pattern></rejectfont></selectfont></fontconfig>\n");
    ASSERT_EQ(RunCli("import '" + file + "' '" + list + "' --out '" + tones + "'").status, 0);
    // The program inherits this from the test's environment. It is unset before the ASSERT below,
    // which leaves the test on failure and would otherwise pass the reduced fonts on to later
    // tests in the process.
    setenv("FONTCONFIG_FILE", fonts.c_str(), 1);
    const CliResult run = RunCli("print '" + tones + "' --pdf '" + pdf + "'");
    unsetenv("FONTCONFIG_FILE");
    ASSERT_EQ(run.status, 0) << run.err;
    // Each word's left edge, as "xMin word", in reading order.
    const std::string words =
        CommandOutput("pdftotext -bbox '" + pdf +
                      "' - | sed -n 's/.*xMin=\"\\([0-9.]*\\)\".*>\\(.*\\)<\\/word>/\\1 \\2/p'");
    std::vector<double> tone;  // the left edges of the tone column, TSql line then T line
    std::istringstream in(words);
    for (std::string x, word; in >> x >> word;)
        if (word == "100.0") tone.push_back(std::stod(x));
    // 100.0 must appear once per channel: location 2 has it as rToneFreq under Tone, location 3 as
    // cToneFreq under TSQL. The exact count also guards the two indexes below.
    ASSERT_EQ(tone.size(), 2u) << words;
    EXPECT_NEAR(tone[0], tone[1], kSameColumnPt) << words;
}

// Channel 3 named in full with the longest comment, channel 4 named AIR in AM.
const char* const kNamedList =
    "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,Mode,Comment\n"
    "3,CLUBRP,146.940,-,0.600,Tone,100.0,88.5,FM,Repeater on the hill north side\n"
    "4,AIR,118.100,,0,,88.5,88.5,AM,Tower\n";

TEST_F(CliPrintTest, NamesAndModesAsTextAndInAPdfThatStillFitsThePage) {
    const std::string list = (dir / "named.csv").string();
    const std::string named = (dir / "named.kvf").string();
    WriteText(list, kNamedList);
    ASSERT_EQ(RunCli("import '" + file + "' '" + list + "' --out '" + named + "'").status, 0);
    // 14 characters wider than kRule, the room taken by the name and mode columns.
    const std::string rule(85, '-');
    const CliResult text = RunCli("print '" + named + "' --names");
    EXPECT_EQ(text.status, 0);
    EXPECT_EQ(
        text.out,
        "KV-640 Programmer file: named.kvf\n"
        "\n"
        " #  Receive  Offset  TSql  Enc   S  Name    Mode   Comment\n"
        "--------------------------------------Memories---------------------------------------\n" +
            rule +
            "\n"
            "  1 146.010   0.600                         FM    \n"
            "  2 440.000   5.000                         FM    \n"
            "  3 146.940-  0.600  T    100.0     CLUBRP  FM    Repeater on the hill north side\n"
            "  4 118.100   0.600                 AIR     AM    Tower\n"
            " 1A 140.000   0.600                         FM    \n"
            " 1B 450.000   5.000                         FM    \n"
            "\n" +
            rule + "\n");

    const CliResult run = RunCli("print '" + named + "' --names --pdf '" + pdf + "'");
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(PdfPages(), 1);
    // Each word as "xMin xMax word", in reading order.
    const std::string words = CommandOutput(
        "pdftotext -bbox '" + pdf +
        "' - | sed -n 's/.*xMin=\"\\([0-9.]*\\)\".*xMax=\"\\([0-9.]*\\)\".*>\\(.*\\)<\\/word>/\\1 "
        "\\2 \\3/p'");
    std::map<std::string, double> left;
    double right = 0;
    std::istringstream in(words);
    for (std::string x, xEnd, word; in >> x >> xEnd >> word;) {
        // emplace keeps the first position of a word that comes again, such as FM, while the right
        // edge below is taken over all words.
        left.emplace(word, std::stod(x));
        right = std::max(right, std::stod(xEnd));
    }
    // Checked before the comparisons because operator[] adds a missing word with position 0: two
    // missing words would compare as 0 and 0 and pass.
    for (const char* word : {"Name", "Mode", "CLUBRP", "AIR", "AM", "FM", "Tower"})
        EXPECT_TRUE(left.contains(word)) << word << "\n" << words;
    EXPECT_NEAR(left["CLUBRP"], left["AIR"], kSameColumnPt) << words;
    EXPECT_NEAR(left["Name"], left["AIR"], kSameColumnPt) << words;
    // The widest lines, the rules, end half an inch or more inside the paper.
    const std::string info = CommandOutput("pdfinfo '" + pdf + "'");
    // Skips the 10 characters of "Page size:"; stod then reads the width in points and stops at
    // the "x" before the height.
    const double paperWidth = std::stod(info.substr(info.find("Page size:") + 10));
    // 36 points are half an inch, at 72 points to the inch.
    EXPECT_LE(right, paperWidth - 36.0) << info;
}

// The file and the reason are told, and nothing of Qt's own is left on standard error.
TEST_F(CliPrintTest, APdfThatCannotBeWrittenIsReported) {
    const std::string missing = (dir / "no-such-dir" / "out.pdf").string();
    // out is put into the shell command as it stands, so it carries its own quotes or redirection;
    // told is what standard error must contain. The first path fails on creation, as its directory
    // does not exist. /dev/full can be opened but refuses what is written, which gives the other
    // message, also when it is reached through standard output.
    const struct {
        std::string out;
        std::string told;
    } cases[] = {
        {"'" + missing + "'", "Cannot create file:\n" + missing + "\nNo such file or directory"},
        {"/dev/full", "Error writing file:\n/dev/full\nNo space left on device"},
        {"- > /dev/full", "Error writing file:\n/dev/stdout\nNo space left on device"},
    };
    for (const auto& c : cases) {
        const CliResult run = RunCli("print '" + file + "' --pdf " + c.out);
        EXPECT_EQ(run.status, 1) << c.out;
        EXPECT_NE(run.err.find("ERROR: Printing Failed"), std::string::npos) << run.err;
        EXPECT_NE(run.err.find(c.told), std::string::npos) << run.err;
        EXPECT_EQ(run.err.find("QPainter"), std::string::npos) << run.err;
    }
    // The failed run must not have made the absent directory and the file in it.
    EXPECT_FALSE(std::filesystem::exists(missing));
}

TEST_F(CliPrintTest, APdfOnStandardOutput) {
    // The shell writes the file here, so a readable page shows that nothing but the PDF went to
    // standard output.
    const CliResult run = RunCli("print '" + file + "' --pdf - > '" + pdf + "'");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(PdfPages(), 1);
    EXPECT_NE(PdfText(1).find("KV-640 Programmer file: new.kvf"), std::string::npos);
    // The first five bytes must already be the PDF signature. The status is left unchecked, since
    // a pipeline normally reports that of its last command, here head.
    const CliResult piped = RunCli("print '" + file + "' --pdf - | head -c 5");
    EXPECT_EQ(piped.out, "%PDF-");
}

// Status 2 stands for arguments that do not go together or are out of range: copies without a PDF,
// text and PDF at once, zero copies. A well-formed command on an absent file gives 1.
TEST_F(CliPrintTest, BadUsage) {
    for (const std::string args : {"--copies 2", "--text --pdf x.pdf", "--pdf x.pdf --copies 0"}) {
        const CliResult run = RunCli("print '" + file + "' " + args);
        EXPECT_EQ(run.status, 2) << args;
    }
    EXPECT_EQ(RunCli("print '" + (dir / "absent.kvf").string() + "'").status, 1);
}

}  // namespace
