// kvclone-cli export and import, run as a user would run them.
#include "cli_exchange_fixture.h"
#include "model/image_map.h"

namespace {

// Exports and imports a small sheet through the console program and checks its exit status, its
// two output streams and the resulting file. Import reads radio.kvf and writes new.kvf, so each
// run starts from the same new radio file. Accepted lines are listed on standard output; refused
// lines and the summary go to the error stream. Listed() runs the program again and replaces both
// saved streams, so a test has to check them before calling it.
class CliExchangeTest : public CliExchangeFixture {
  protected:
    CliExchangeTest() {
        // Four data lines, of which the third is outside the radio's bands. The quoted fields hold
        // a comma and doubled quotes, which must come out as "Newington, CT" and as single quotes
        // around name.
        WriteFile("sheet.csv",
                  "Output Frequency,Input Frequency,CTCSS Tones,Call Sign,Location\r\n"
                  "147.000,147.600,100.0,W1AW,\"Newington, CT\"\r\n"
                  "146.940,146.340,,K1ABC,Hartford\r\n"
                  "224.500,222.900,,X,out of band\r\n"
                  "446.000,441.000,88.5,K1XYZ,\"Quoted \"\"name\"\"\"\r\n");
    }
    // Hides the fixture's Import of two arguments, so a test in this class that imports another
    // file has to name the fixture's class in the call.
    int Import(const std::string& options) {
        return CliExchangeFixture::Import("sheet.csv", options);
    }
};

TEST_F(CliExchangeTest, ExportWritesTheProgrammedChannels) {
    ASSERT_EQ(Cli("export " + PathOf("radio.kvf") + " " + PathOf("out.csv")), 0) << errors;
    const std::string csv = ReadFile(PathOf("out.csv"));
    EXPECT_TRUE(csv.starts_with("\"RX Frequency\",\"TX Frequency\",")) << csv;
    // Channel 1's whole row, matched from the line end before it to its own, so that an extra or
    // missing column is noticed.
    EXPECT_NE(csv.find("\r\n\"146.010\",\"146.010\",\"\",\"\",\"\",\"88.5\",\"88.5\",\"\"\r\n"),
              std::string::npos)
        << csv;
    // The folder "no" does not exist, so the file cannot be created.
    EXPECT_EQ(Cli("export " + PathOf("radio.kvf") + " " + PathOf("no/out.csv")), 1);
    EXPECT_NE(errors.find("Cannot create file:"), std::string::npos) << errors;
}

TEST_F(CliExchangeTest, ImportListsTheLinesAndPlacesThemFromTheFreeBlock) {
    ASSERT_EQ(Import("--headers"), 0) << errors;
    // Channels 1 and 2 are programmed in a new file, so the block starts at 3. The refused third
    // line takes no channel, and the fourth line lands on 5. The sign comes from the two
    // frequencies: 147.600 is above 147.000, 441.000 below 446.000.
    EXPECT_EQ(out,
              "3\t147.000\t+\t100.0\tW1AW\tNewington, CT\n"
              "4\t146.940\t-\t     \tK1ABC\tHartford\n"
              "5\t446.000\t-\t88.5\tK1XYZ\tQuoted \"name\"\n");
    EXPECT_EQ(errors,
              "line 3: 224.500 not imported: outside the radio's bands\n"
              "Import: Stored 3 channels: 3-5.\nNot imported: 1 line the radio cannot hold.\n");
    EXPECT_EQ(Listed(3), "3  147.000+ 100.0T      Newington, CT");
    EXPECT_EQ(Listed(5).substr(0, 11), "5  446.000-");
}

TEST_F(CliExchangeTest, MapStartAndLinesChooseWhatGoesWhere) {
    ASSERT_EQ(Import("--headers --map \"Comment=4\" --start 150 --lines 1,4 --overwrite"), 0)
        << errors;
    EXPECT_EQ(Listed(150), "150 147.000+ 100.0T      W1AW");
    EXPECT_EQ(Listed(151).substr(0, 11), "1A 446.000-");
    ASSERT_EQ(Import("--map \"rcv freq=1\" --map \"Tx Freq=2\" --lines 2-3 --start 10"), 0)
        << errors;
    // The header line reads as no frequency: line 1, listed as not imported.
    EXPECT_EQ(errors.substr(0, 28), "line 1: 0.000 not imported: ");
    EXPECT_EQ(out.substr(0, 11), "10\t147.000\t");
    EXPECT_EQ(Listed(10).substr(0, 12), "10 147.000+ ");
    EXPECT_EQ(Listed(11).substr(0, 12), "11 146.940- ");
}

TEST_F(CliExchangeTest, RefusalsExitWithTheDialogsMessages) {
    struct Case {
        std::string options;
        std::string message;
    } cases[] = {
        {"--headers --start 0", "Import Error: Starting channel cannot be less than one.\n"},
        {"--headers --start 159", "Import Error: Cannot fit selected memories.\n"},
        {"--headers --start 159 --overwrite", "Import Error: Too many frequencies are selected.\n"},
        {"--headers --map \"Frequency=1\"", "--map: \"Frequency=1\" names no definition\n"},
        {"--headers --map \"Name=9\"", "--map: the sample line has no column \"9\" (5 columns)\n"},
        {"--headers --lines 2-5", "--lines: line 5 is not in the list of 4\n"},
        {"--headers --lines 3", "Import: No lines were selected, so nothing was imported.\n"},
        {"--headers --lines 0", "--lines: \"0\" is no line range\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Import(c.options), 1) << c.options;
        EXPECT_NE(errors.find(c.message), std::string::npos) << c.options << ": " << errors;
        // A refused import must leave no output file. The cases share one folder, so a file
        // written by one would fail the later ones as well.
        EXPECT_FALSE(std::filesystem::exists(PathOf("new.kvf"))) << c.options;
    }
    EXPECT_EQ(Cli("import " + PathOf("radio.kvf") + " " + PathOf("gone.csv") + " --out " +
                  PathOf("new.kvf")),
              1);
    EXPECT_EQ(errors, "File error: Error opening file: gone.csv\nThe file does not exist.\n");
    // Two options that contradict each other exit with 2, apart from the 1 of a refused import.
    EXPECT_EQ(Import("--lines 1 --all"), 2);
}

TEST_F(CliExchangeTest, AFileOfLinesTheRadioCannotHoldImportsNothingAndExits1) {
    WriteFile("far.csv", "224.500,out of band\r\n29.600,ten metres\r\n");
    EXPECT_EQ(CliExchangeFixture::Import("far.csv", "--map \"Rcv Freq=1\""), 1);
    EXPECT_EQ(out, "");
    EXPECT_EQ(errors,
              "line 1: 224.500 not imported: outside the radio's bands\n"
              "line 2: 29.600 not imported: outside the radio's bands\n"
              "Import: No lines were selected, so nothing was imported.\n");
    EXPECT_FALSE(std::filesystem::exists(PathOf("new.kvf")));
}

}  // namespace

namespace {

// Uses the fixture as it is, so Import takes the file name first and each test writes its own
// input.
class CliImportReadingTest : public CliExchangeFixture {};

// The console exits 1 with a message that names the problem, never 0 with the data unchanged.
TEST_F(CliImportReadingTest, WhatStopsAnImportIsNamed) {
    WriteFile("plain.csv", "146.520\n147.000\n");
    EXPECT_EQ(Import("plain.csv", ""), 1);
    EXPECT_EQ(errors,
              "No column is assigned to Rcv Freq: name it \"RX Frequency\" in a header line read "
              "with --headers, or give --map \"Rcv Freq=N\"\n");
    std::filesystem::create_directory(PathOf("folder.csv"));
    EXPECT_EQ(Import("folder.csv", "--map \"Rcv Freq=1\""), 1);
    EXPECT_EQ(errors, "File error: Error opening file: folder.csv\nIt is a folder, not a file.\n");
    // Called through Cli because Import would put the test's folder before the path. The device
    // never runs out of bytes, so the size limit has to end the reading.
    EXPECT_EQ(Cli("import " + PathOf("radio.kvf") + " /dev/zero --out " + PathOf("new.kvf")), 1);
    EXPECT_EQ(errors,
              "File error: Error opening file: zero\nIt is larger than 64 MB, the most an import "
              "file may be.\n");
    EXPECT_FALSE(std::filesystem::exists(PathOf("new.kvf")));
}

// A plain list of frequencies, one a line, ended by CR alone: its one column is assigned and
// every line imported.
TEST_F(CliImportReadingTest, AOneColumnFileWithCrLineEndsIsImported) {
    WriteFile("plain.csv", "146.520\r147.000\r");
    ASSERT_EQ(Import("plain.csv", "--map \"Rcv Freq=1\" --start 20"), 0) << errors;
    EXPECT_EQ(out, "20\t146.520\t \t     \t\t\n21\t147.000\t \t     \t\t\n");
    EXPECT_EQ(Listed(21).substr(0, 11), "21 147.000 ");
}

// UTF-16 read by its byte-order mark; names stored as the list shows them; the split marker and
// the names' letters printed in UTF-8.
TEST_F(CliImportReadingTest, AUtf16FileImportsItsNamesAndPrintsInUtf8) {
    // FF FE is the mark of little-endian UTF-16: the low byte comes first, so each ASCII letter
    // below is followed by a zero byte.
    std::string utf16 = "\xFF\xFE";
    for (const char c : std::string("RX Frequency,Offset,Name\n146.520,S,Jos"))
        utf16 += std::string{c, '\0'};
    // The length is given because the text holds zero bytes, at which a plain literal would end: 7
    // characters of 2 bytes make 14.
    utf16 += std::string("\xE9\0 \0L\0o\0n\0g\0\n\0", 14);
    WriteFile("utf16.csv", utf16);
    ASSERT_EQ(Import("utf16.csv", "--headers --start 7"), 0) << errors;
    EXPECT_EQ(out, "7\t146.520\t\xC2\xB1\t     \tJos\xC3\xA9 L\t\n");
    const std::string stored = ReadFile(PathOf("new.kvf"));
    // Channel 7 is name slot 6. The nine characters of the name are cut to six, and the accented
    // letter is stored as the single byte E9, so a closing zero fills the seventh byte; the
    // listing above shows the same letter as two bytes of UTF-8.
    EXPECT_EQ(stored.substr(layout::kNameOffset + layout::kNameSize * 6, layout::kNameSize),
              std::string("Jos\xE9 L\0", 7));
}

// The memory list and the printed listing reach the terminal in UTF-8 too, as the import showed
// the text they hold.
TEST_F(CliImportReadingTest, ListAndPrintShowStoredCommentsInUtf8) {
    WriteFile("club.csv", "RX Frequency,Comment\n146.520,Z\xC3\xBCrich club\n");
    ASSERT_EQ(Import("club.csv", "--headers --start 4"), 0) << errors;
    EXPECT_EQ(Listed(4), "4  146.520   88.5       Z\xC3\xBCrich club");
    ASSERT_EQ(Cli("print " + PathOf("new.kvf")), 0) << errors;
    EXPECT_NE(out.find("Z\xC3\xBCrich club"), std::string::npos) << out;
    // FC is the same letter as a single byte, which must not reach the terminal unconverted.
    EXPECT_EQ(out.find("Z\xFCrich"), std::string::npos);
}

}  // namespace
