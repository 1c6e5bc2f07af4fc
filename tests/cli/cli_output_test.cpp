// kvclone-cli's output as a script takes it: a full device fails the command with a message,
// and "-", /dev/stdout, pipes and devices work as output paths.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "model/image_map.h"
#include "support/cli_runner.h"
#include "support/file_bytes.h"
#include "support/test_folder.h"

namespace {

namespace fs = std::filesystem;

// Gives each test a folder with new.kvf, a new data set made by the command itself. Paths are put
// in single quotes because the command lines also use redirections and pipes.
class CliOutputTest : public ::testing::Test {
  protected:
    CliOutputTest() : dir(NewTestFolder("kvclone-cli-output-")) {
        EXPECT_EQ(RunCli("new '" + Path("new.kvf") + "'").status, 0);
    }
    ~CliOutputTest() override { fs::remove_all(dir); }
    std::string Path(const char* name) const { return (dir / name).string(); }
    // Returns an empty string for a missing file as well as for an empty one, so a caller that
    // needs content has to check for it.
    std::string Text(const char* name) const {
        std::stringstream text;
        text << std::ifstream(dir / name).rdbuf();
        return text.str();
    }
    fs::path dir;
};

TEST_F(CliOutputTest, AFullStandardOutputFailsWithAMessage) {
    // /dev/full opens normally and fails each write with ENOSPC, whose system text ends this
    // message. The error therefore shows only if the command checks its writes.
    const std::string lost = "standard output could not be written: No space left on device";
    const struct {
        std::string command;
        std::string told;
    } cases[] = {
        {"print", lost},
        {"list", lost},
        {"summary", lost},
        {"info", lost},
        {"export FILE -", "Cannot write file:\n/dev/stdout"},
    };
    for (const auto& c : cases) {
        std::string command = c.command;
        const auto at = command.find("FILE");
        const std::string file = "'" + Path("new.kvf") + "'";
        // Puts the file where FILE stands, or at the end when there is no FILE: "list" becomes
        // "list '.../new.kvf'", and "export FILE -" keeps its dash last.
        command = at == std::string::npos ? command + " " + file : command.replace(at, 4, file);
        const CliResult run = RunCli(command + " > /dev/full");
        EXPECT_EQ(run.status, 1) << command;
        EXPECT_NE(run.err.find(c.told), std::string::npos) << command << ": " << run.err;
    }
}

// Standard output is written where it stands: appended to, piped, or named /dev/stdout.
TEST_F(CliOutputTest, TheExportGoesToStandardOutput) {
    const std::string file = "'" + Path("new.kvf") + "'";
    ASSERT_EQ(RunCli("export " + file + " '" + Path("list.csv") + "'").status, 0);
    const std::string csv = Text("list.csv");
    // Without this, a failed export and an empty output would compare as equal below.
    ASSERT_NE(csv, "");
    EXPECT_EQ(RunCli("export " + file + " -").out, csv);
    EXPECT_EQ(RunCli("export " + file + " /dev/stdout | cat").out, csv);
    std::ofstream(dir / "all.csv") << "earlier\n";
    // The shell opens all.csv for appending. The earlier line survives only if the command writes
    // to the open stream and does not truncate the file.
    EXPECT_EQ(RunCli("export " + file + " - >> '" + Path("all.csv") + "'").status, 0);
    EXPECT_EQ(Text("all.csv"), "earlier\n" + csv);
    EXPECT_EQ(RunCli("export " + file + " /dev/null").status, 0);
    // The device must still be a device, not replaced by a regular file of that name.
    EXPECT_EQ(fs::status("/dev/null").type(), fs::file_type::character);
}

// A crafted radio file's control characters (ESC, BEL, CR, LF, a C1 code) reach no terminal:
// every text output shows each as a blank.
TEST_F(CliOutputTest, ControlCharactersOfARadioFileAreShownAsBlanks) {
    Bytes block = ReadFileBytes(Path("new.kvf"));
    // The literal is split after \x07 and \x85 because a hex escape takes in all hex digits that
    // follow, and C and F are such digits.
    const std::string crafted =
        "A\x1b[2JB\x07"
        "C\rD\nE\x85"
        "F";
    // Overwrites the start of the first comment field. The 14 bytes fit its 32, so no other field
    // changes.
    std::ranges::copy(crafted, block.begin() + layout::kCommentOffset);
    const std::string file = "'" + WriteFileBytes(Path("crafted.kvf"), block) + "'";
    const std::string plain = "'" + Path("new.kvf") + "'";
    const std::string shown = "A [2JB C D E F";
    for (const std::string& command : {"list " + file, "list --print " + file, "print " + file,
                                       "diff " + plain + " " + file, "export " + file + " -"}) {
        const CliResult run = RunCli(command);
        EXPECT_NE(run.out.find(shown), std::string::npos) << command << ":\n" << run.out;
        // CR and LF are searched for with their neighbours, since the output has line breaks of
        // its own. The C1 code 85 is looked for in its UTF-8 form, C2 85.
        for (const char* control : {"\x1b", "\x07", "C\rD", "D\nE", "\xc2\x85"})
            EXPECT_EQ(run.out.find(control), std::string::npos) << command;
    }
}

// "-" names standard output wherever a command writes a radio file, a picture or a text: it
// gets the bytes the command writes to a file, and no file named "-" is made.
TEST_F(CliOutputTest, DashWritesEveryOutputToStandardOutput) {
    std::ofstream(dir / "list.csv") << "Rcv Freq\n146.520\n";
    // Ends with a blank so that the pieces below can be joined directly.
    const std::string file = "'" + Path("new.kvf") + "' ";
    const std::string commands[] = {
        "new OUT",
        "convert " + file + "OUT",
        "convert --dos " + file + "OUT",
        "sort " + file + "--by name --out OUT",
        "merge " + file + file + "--out OUT",
        "import " + file + "'" + Path("list.csv") + "' --headers --out OUT",
        "map " + file + "--svg OUT",
        "map " + file + "--png OUT",
        "export " + file + "OUT",
    };
    // Takes a copy, as the placeholder is replaced in it. Each command runs twice, to a named file
    // and to the dash, and the file's bytes are the reference.
    for (std::string command : commands) {
        const auto at = command.find("OUT");
        std::string named = command;
        ASSERT_EQ(RunCli(named.replace(at, 3, "'" + Path("out") + "'")).status, 0) << named;
        const CliResult run = RunCli(command.replace(at, 3, "-"));
        EXPECT_EQ(run.status, 0) << command << ": " << run.err;
        const Bytes written = ReadFileBytes(Path("out"));
        // Two empty outputs would otherwise pass the comparison that follows.
        EXPECT_FALSE(written.empty()) << command;
        EXPECT_EQ(Bytes(run.out.begin(), run.out.end()), written) << command;
        EXPECT_FALSE(fs::exists("-")) << command;
        // Removed so that the next command cannot be compared with this one's output.
        fs::remove(Path("out"));
    }
}

TEST_F(CliOutputTest, AnEmptyOutputNameIsBadUsage) {
    const CliResult run = RunCli("print '" + Path("new.kvf") + "' --pdf ''");
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("--pdf"), std::string::npos) << run.err;
}

}  // namespace
