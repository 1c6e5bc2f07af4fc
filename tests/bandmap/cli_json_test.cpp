// kvclone-cli check and map, and the --json documents read back field by field.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "bandmap/plan_fixture.h"
#include "files/radio_file_writer.h"
#include "model/image_map.h"
#include "support/cli_runner.h"
#include "support/file_bytes.h"
#include "support/test_folder.h"

namespace {

using nlohmann::json;

// Gives each test its own folder with plan.kvf in it, holding channels 1 and 3 and nothing else.
// The file is a snapshot: a test that programs more channels changes RadioBuffer alone until it
// calls Save again.
class CliJsonTest : public PlanTest {
  protected:
    // The folder must exist before the body runs, since Save builds its path from dir. The base
    // class has already blanked every channel by then.
    CliJsonTest() : dir(NewTestFolder("clijson")) {
        Program(0, {145500, DuplexSimplex, 0, ToneOff, 8, "S20"});
        Program(2, {147060, DuplexMinus, 600, ToneEncode, 12, "RPT"});  // shift turned round
        file = Save("plan.kvf");
    }
    ~CliJsonTest() override { std::filesystem::remove_all(dir); }

    // Writes RadioBuffer as it stands now. The check is an EXPECT because gtest's ASSERT macros
    // cannot be used in a function that returns a value.
    std::string Save(const std::string& name) {
        const std::string path = (dir / name).string();
        EXPECT_TRUE(WriteRadioFile(*radio, nullptr, data.RadioBuffer, path, RadioFileForm::Standard));
        return path;
    }
    // The command's standard output as one JSON document.
    json Run(const std::string& arguments, int expectedStatus = 0) {
        const CliResult r = RunCli(arguments);
        EXPECT_EQ(r.status, expectedStatus) << arguments << "\n" << r.err;
        // parse throws on anything that is not one complete JSON document, so a stray line of text
        // on standard output fails the test.
        return json::parse(r.out);
    }

    std::filesystem::path dir;
    std::string file;
};

TEST_F(CliJsonTest, CheckFindsTheShiftTurnedRoundInTextAndJson) {
    const CliResult text = RunCli("check --region 2 " + file);
    // Findings alone make the exit status 1, although the command itself did its work; Run is told
    // to expect the same below.
    EXPECT_EQ(text.status, 1);
    EXPECT_EQ(text.out,
              "Band plan of IARU Region 2: 1 finding\n"
              "Channel 3: problem: shift -0.600 MHz where the repeaters of this segment shift "
              "+0.600 MHz. Check the repeater's listing and turn the shift round.\n");

    const json doc = Run("check --region 2 --json " + file, 1);
    EXPECT_EQ(doc["file"], file);
    EXPECT_EQ(doc["region"], 2);
    EXPECT_EQ(doc["problems"], 1);
    EXPECT_EQ(doc["notes"], 0);
    ASSERT_EQ(doc["findings"].size(), 1u);
    // Refers into doc, so doc has to outlive it. The size is asserted first because element 0 must
    // exist.
    const json& f = doc["findings"][0];
    EXPECT_EQ(f["channel"], "Channel 3");
    EXPECT_EQ(f["index"], 2);
    EXPECT_EQ(f["rule"], "shift-direction");
    EXPECT_EQ(f["severity"], "problem");
    EXPECT_EQ(f["message"],
              "shift -0.600 MHz where the repeaters of this segment shift +0.600 MHz");
    EXPECT_EQ(f["advice"], "Check the repeater's listing and turn the shift round.");

    // Region 1's 2 m band ends at 146 MHz.
    EXPECT_EQ(Run("check --region 1 --json " + file, 1)["findings"][0]["rule"],
              "transmit-outside-bands");
}

TEST_F(CliJsonTest, InfoAndListCarryWhatTheTextSays) {
    const json info = Run("info --json " + file);
    EXPECT_EQ(info["file"], file);
    EXPECT_EQ(info["header"]["magic"], "KV");
    EXPECT_EQ(info["header"]["model_tag"], "6400");
    EXPECT_EQ(info["header"]["channel_count"], 160);
    EXPECT_EQ(info["header"]["image_offset"], 2100);
    EXPECT_EQ(info["form"], "standard");
    EXPECT_EQ(info["programmed_channels"], 2);
    const std::string text = RunCli("info " + file).out;
    // Checks the two outputs against each other: each setting in the JSON must stand in the text
    // as "label: value", so neither form can change its wording alone.
    for (const json& s : info["settings"])
        EXPECT_NE(text.find(s["label"].get<std::string>() + ": " + s["value"].get<std::string>()),
                  std::string::npos)
            << s;

    const json list = Run("list --json " + file);
    // Blank channels and scan edges are listed too, so an array position equals the channel index.
    ASSERT_EQ(list["channels"].size(), 160u);
    const std::string lines = RunCli("list " + file).out;
    EXPECT_NE(lines.find(list["channels"][2]["line"].get<std::string>() + "\n"), std::string::npos);
    const json& rpt = list["channels"][2];
    EXPECT_EQ(rpt["label"], "3");
    EXPECT_EQ(rpt["programmed"], true);
    EXPECT_EQ(rpt["receive"], "147.060");
    EXPECT_EQ(rpt["duplex"], "-");
    EXPECT_EQ(rpt["offset"], "0.600");
    // Derived from the fields above: 147.060 - 0.600 = 146.460.
    EXPECT_EQ(rpt["transmit"], "146.460");
    EXPECT_EQ(rpt["tone_mode"], "T");
    EXPECT_EQ(rpt["tone"], "100.0");
    EXPECT_EQ(rpt["skip"], false);
    EXPECT_EQ(rpt["name"], "RPT");
    // A blank channel keeps its place in the array but has no frequency field at all.
    EXPECT_EQ(list["channels"][1]["programmed"], false);
    EXPECT_FALSE(list["channels"][1].contains("receive"));
    // Scan edges start at index 150 with 1A and come in pairs: 159 - 150 = 9, the second edge of
    // the fifth pair, hence 5B.
    EXPECT_EQ(list["channels"][159]["label"], "5B");

    // With --print the blank channels drop out, leaving the two that are programmed.
    const json printed = Run("list --print --json " + file);
    EXPECT_EQ(printed["lines"].size(), 2u);
}

// A comment holds the radio's own Latin-1 bytes, one a character: the document carries it in
// UTF-8.
TEST_F(CliJsonTest, TheRadiosTextsAreWrittenInUtf8) {
    // The single byte E9 must come out as the two bytes C3 A9. It goes into a newly saved file,
    // because plan.kvf was written before the comment was set.
    radio->SetChannelComment(data.RadioBuffer, 0, "Caf\xe9");
    const json list = Run("list --json " + Save("latin.kvf"));
    EXPECT_EQ(list["channels"][0]["comment"], "Caf\xc3\xa9");
}

TEST_F(CliJsonTest, DiffBackupsAndImportAsJson) {
    // Changes the buffer only; plan.kvf still holds 145.500 MHz, which gives the diff its two
    // sides.
    Program(0, {145525, DuplexSimplex, 0, ToneOff, 8, "S20"});
    const std::string other = Save("other.kvf");
    const json diff = Run("diff --json " + file + " " + other, 1);
    EXPECT_EQ(diff["a"], file);
    EXPECT_EQ(diff["b"], other);
    EXPECT_EQ(diff["equal"], false);
    // One edit makes two differences, because a simplex channel transmits on its receive
    // frequency. The exit status is 1 for files that differ and 0 for equal ones.
    ASSERT_EQ(diff["differences"].size(), 2u) << diff;
    EXPECT_EQ(diff["differences"][0]["where"], "Channel 1");
    EXPECT_EQ(diff["differences"][0]["what"], "receive 145.500 MHz -> 145.525 MHz");
    EXPECT_EQ(diff["differences"][0]["channel"], true);
    EXPECT_EQ(diff["differences"][1]["what"], "transmit 145.500 MHz -> 145.525 MHz");
    EXPECT_EQ(Run("diff --json " + file + " " + file)["equal"], true);

    const std::filesystem::path backups = dir / "data" / "kvclone" / "backups";
    std::filesystem::create_directories(backups);
    std::filesystem::copy_file(file, backups / "2026-01-02_030405.kvf");
    // A one-byte file is no radio file. It must still be listed, as unreadable and with a null
    // channel count instead of 0.
    WriteFileBytes((backups / "2026-01-03_030405.kvf").string(), Bytes{'x'});
    // Set for this one command, which inherits it and looks for kvclone/backups below it; unset
    // again so that later commands do not see it.
    setenv("XDG_DATA_HOME", (dir / "data").c_str(), 1);
    const json listed = Run("backups --json");
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(listed["folder"], backups.string());
    ASSERT_EQ(listed["backups"].size(), 2u);
    EXPECT_EQ(listed["backups"][0]["name"], "2026-01-02_030405.kvf");
    EXPECT_EQ(listed["backups"][0]["kind"], "read");
    EXPECT_EQ(listed["backups"][0]["readable"], true);
    EXPECT_EQ(listed["backups"][0]["programmed_channels"], 2);
    EXPECT_EQ(listed["backups"][1]["readable"], false);
    EXPECT_TRUE(listed["backups"][1]["programmed_channels"].is_null());

    const std::string list = (dir / "rpt.csv").string();
    const std::string csv =
        "Output Frequency,Input Frequency,CTCSS Tones,Call Sign\r\n"
        "147.000,147.600,100.0,W1AW\r\n";
    WriteFileBytes(list, Bytes(csv.begin(), csv.end()));
    const json import = Run("import --json --headers " + file + " " + list + " --out " +
                            (dir / "new.kvf").string());
    EXPECT_EQ(import["file"], list);
    ASSERT_EQ(import["lines"].size(), 1u);
    // The new entry goes after the last programmed channel, 3, although channel 2 is blank. An
    // input of 147.600 above an output of 147.000 gives the plus shift.
    EXPECT_EQ(import["lines"][0], "4\t147.000\t+\t100.0\tW1AW\t");  // its channel first
    EXPECT_EQ(import["placed"], true);
    EXPECT_EQ(import["out"], (dir / "new.kvf").string());
}

TEST_F(CliJsonTest, MapWritesAnSvgOrAPng) {
    const std::string svg = (dir / "map.svg").string();
    EXPECT_EQ(RunCli("map " + file + " --svg " + svg + " --region 2").status, 0);
    const Bytes svgBytes = ReadFileBytes(svg);
    const std::string svgText(svgBytes.begin(), svgBytes.end());
    EXPECT_NE(svgText.find("<svg"), std::string::npos);
    EXPECT_NE(svgText.find("IARU Region 2"), std::string::npos);
    // The channel's label and name as drawn on the map: index 2 is labelled 3.
    EXPECT_NE(svgText.find("3 RPT"), std::string::npos);

    const std::string png = (dir / "map.png").string();
    EXPECT_EQ(RunCli("map " + file + " --png " + png).status, 0);
    const Bytes pngBytes = ReadFileBytes(png);
    // The PNG signature is 8 bytes long, so a larger file holds more than that. The check also
    // keeps the iterators of the next line within the data.
    ASSERT_GT(pngBytes.size(), 8u);
    EXPECT_EQ(std::string(pngBytes.begin() + 1, pngBytes.begin() + 4), "PNG");

    const CliResult neither = RunCli("map " + file);
    // With no output named the command is bad usage, status 2, and the message must name the
    // option.
    EXPECT_EQ(neither.status, 2);
    EXPECT_NE(neither.err.find("--svg"), std::string::npos);
}

}  // namespace
