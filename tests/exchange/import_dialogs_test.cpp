#include <cstring>

#include "exchange/exchange_commands.h"
#include "exchange_fixture.h"
#include "model/channel_record.h"
#include "model/image_map.h"
#include "resources/dialogs.h"

namespace {

using platform::IDCANCEL;
using platform::IDOK;

constexpr const char* kExportHeader =
    "\"RX Frequency\",\"TX Frequency\",\"Offset\",\"Tone\",\"Skip\",\"Enc Frequency\","
    "\"Dec Frequency\",\"Comment\"\r\n";

class ImportDialogsTest : public ExchangeTest {
  protected:
    ImportDialogsTest() {
        for (int index = 0; index < layout::kChannelCount; ++index)
            for (std::uint8_t* block : {RadioBuffer, TransferBuffer})
                radio->SetChannelUsed(block, index, 0);
        std::memcpy(before, RadioBuffer, sizeof before);
    }
    bool RadioUnchanged() const { return std::memcmp(before, RadioBuffer, sizeof before) == 0; }
    // Runs the import of a file with the column assignment played by the script.
    void ImportWithColumns(const std::string& name, bool headers, const Script& columns,
                           const Script& select = {}) {
        ui.chooseFileAs(Choice(name));
        ui.whenShown("DlgImport", [this, headers](HeadlessDialog& d) {
            ui.click(d, IdcImportBrowse);
            if (headers) ui.click(d, IdcFirstLineHeaders);
            ui.click(d, IDOK);
        });
        ui.whenShown("DlgImportList", columns);
        if (select) ui.whenShown("DlgSelectList", select);
        RunImport(*radio);
    }
    static std::vector<std::string> Items(const HeadlessDialog& d, int id) {
        return d.control(id).items;
    }
    static int Button(int definition) { return IdcFirstDefinition + definition; }
    std::uint8_t before[layout::kBlockSize];
};

using Lines = std::vector<std::string>;

TEST_F(ImportDialogsTest, TheImportDialogOpensWithTheDefaultSeparators) {
    ui.whenShown("DlgImport", [&](HeadlessDialog& d) {
        EXPECT_EQ(d.caption(), "Import");
        EXPECT_EQ(d.text(IdcImportPath), "");
        EXPECT_EQ(d.text(IdcFieldSeparator), ",");
        EXPECT_EQ(d.text(IdcTextSeparator), "\"");
        EXPECT_EQ(d.control(IdcFieldSeparator).textLimit, 1);
        EXPECT_EQ(d.control(IdcTextSeparator).textLimit, 1);
        EXPECT_FALSE(d.isChecked(IdcFirstLineHeaders));
        EXPECT_TRUE(d.isChecked(IdcDelimitedFields));
        EXPECT_FALSE(d.isEnabled(IdcFixedFields));
        ui.click(d, IDOK);
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0].text, "No file selected");
        EXPECT_EQ(ui.messages[0].caption, "Import Error");
        EXPECT_EQ(ui.messages[0].icon, platform::Icon::Exclamation);
        EXPECT_FALSE(d.ended());
        ui.click(d, platform::IDHELP);
        EXPECT_FALSE(d.ended());
        ui.click(d, IDCANCEL);
    });
    RunImport(*radio);
    EXPECT_EQ(ui.shownDialogs, Lines{"DlgImport"});
    EXPECT_TRUE(RadioUnchanged());
}

TEST_F(ImportDialogsTest, BrowseOffersTheFiveKindsAndTheChosenFileIsTheOneImported) {
    WriteFile("chosen.rd", "146.520\n");
    radio->dataDir = dir.string();
    ui.chooseFileAs(Choice("chosen.rd"));
    ui.whenShown("DlgImport", [&](HeadlessDialog& d) {
        ui.click(d, IdcImportBrowse);
        EXPECT_EQ(d.text(IdcImportPath), PathOf("chosen.rd"));
        ui.type(d, IdcImportPath, PathOf("other.rd"));
        ui.click(d, IDOK);
    });
    ui.whenShown("DlgImportList", [&](HeadlessDialog& d) {
        EXPECT_EQ(d.caption(), "Import Data - chosen.rd");
        ui.click(d, IDOK);
    });
    RunImport(*radio);
    ASSERT_EQ(ui.fileDialogs.size(), 1u);
    const platform::FileDialogRequest& r = ui.fileDialogs[0];
    EXPECT_EQ(r.caption, "Open File for Import");
    EXPECT_EQ(r.filterIndex, 1);
    EXPECT_EQ(r.defaultExtension, "rd");
    EXPECT_EQ(r.initialDirectory, dir.string());
    EXPECT_TRUE(r.fileMustExist);
    Lines filters;
    for (const auto& f : r.filters) filters.push_back(f.description + "|" + f.pattern);
    EXPECT_EQ(filters, (Lines{"Travel Plus files (*.tpe)|*.tpe", "ARRL Repeater files (*.rd)|*.rd",
                              "Comma delimited (*.csv)|*.csv", "Text files (*.txt)|*.txt",
                              "All files (*.*)|*.*"}));
    EXPECT_EQ(ui.shownDialogs, (Lines{"DlgImport", "DlgImportList", "DlgSelectList"}));
}

TEST_F(ImportDialogsTest, AFileThatCannotBeReadEndsTheImport) {
    std::filesystem::create_directory(PathOf("folder.csv"));
    const std::pair<std::string, std::string> cases[] = {
        {"gone.csv", "The file does not exist."}, {"folder.csv", "It is a folder, not a file."}};
    for (const auto& [name, reason] : cases) {
        ui.chooseFileAs(Choice(name));
        ui.whenShown("DlgImport", [&](HeadlessDialog& d) {
            ui.click(d, IdcImportBrowse);
            ui.click(d, IDOK);
        });
        RunImport(*radio);
        ASSERT_FALSE(ui.messages.empty());
        EXPECT_EQ(ui.messages.back().text, "Error opening file: " + name + "\n" + reason);
        EXPECT_EQ(ui.messages.back().caption, "File error");
        EXPECT_EQ(ui.messages.back().owner, nullptr);
    }
    EXPECT_EQ(ui.shownDialogs, (Lines{"DlgImport", "DlgImport"}));
    EXPECT_TRUE(RadioUnchanged());
}

TEST_F(ImportDialogsTest, TheExportHeaderAssignsItsColumns) {
    WriteFile("export.csv", std::string(kExportHeader) +
                                "\"146.520\",\"146.520\",\"\",\"\",\"\",\"88.5\","
                                "\"88.5\",\"Home, sweet\"\r\n");
    ImportWithColumns("export.csv", true, [&](HeadlessDialog& d) {
        EXPECT_EQ(Items(d, IdcImportFields),
                  (Lines{"146.520", "146.520", "", "", "", "88.5", "88.5", "Home, sweet"}));
        EXPECT_EQ(Items(d, IdcDefinitions),
                  (Lines{"RX Frequency", "TX Frequency", "Offset", "Tone", "Skip", "Enc Frequency",
                         "Dec Frequency", "Comment"}));
        for (int k = 0; k < kImportDefinitionCount; ++k)
            EXPECT_EQ(d.isEnabled(Button(k)), k == DefTxPower || k == DefName) << k;
        ui.click(d, IDOK);
    });
    EXPECT_EQ(importSettings().fieldMap, (ImportFieldMap{1, 2, 3, 4, 5, 0, 6, 7, 0, 8}));
}

TEST_F(ImportDialogsTest, AColumnIsFreedBySelectingItAndTakenByAButton) {
    WriteFile("repeaters.rd",
              "Output Frequency,Input Frequency,Location\n"
              "147.000,147.600,Springfield\n");
    ImportWithColumns("repeaters.rd", true, [&](HeadlessDialog& d) {
        EXPECT_EQ(Items(d, IdcDefinitions), (Lines{"RX Frequency", "TX Frequency", "Comment"}));
        ui.click(d, Button(DefName));  // no column selected: nothing happens
        EXPECT_EQ(Items(d, IdcDefinitions)[2], "Comment");
        ui.select(d, IdcImportFields, 2);
        EXPECT_EQ(Items(d, IdcDefinitions)[2], "");
        EXPECT_TRUE(d.isEnabled(Button(DefComment)));
        EXPECT_FALSE(d.isEnabled(Button(DefRcvFreq)));
        ui.click(d, Button(DefName));
        EXPECT_EQ(Items(d, IdcDefinitions)[2], "Name");
        for (int k = 0; k < kImportDefinitionCount; ++k) EXPECT_FALSE(d.isEnabled(Button(k)));
        ui.click(d, IDOK);
    });
    EXPECT_EQ(importSettings().fieldMap, (ImportFieldMap{1, 2, 0, 0, 0, 0, 0, 0, 3, 0}));
}

TEST_F(ImportDialogsTest, CancelInTheColumnsEndsWithoutChangesAndKeepsTheMap) {
    Map({{DefComment, 4}});
    WriteFile("a.csv", "RX Frequency\n146.52,x\n");
    ImportWithColumns("a.csv", true, [&](HeadlessDialog& d) { ui.click(d, IDCANCEL); });
    EXPECT_EQ(importSettings().fieldMap, (ImportFieldMap{0, 0, 0, 0, 0, 0, 0, 0, 0, 4}));
    EXPECT_EQ(ui.shownDialogs, (Lines{"DlgImport", "DlgImportList"}));
    EXPECT_TRUE(RadioUnchanged());
}

TEST_F(ImportDialogsTest, AnEmptyFileListsNoColumnsAndAOneColumnFileItsColumn) {
    WriteFile("empty.csv", "");
    ImportWithColumns(
        "empty.csv", true,
        [&](HeadlessDialog& d) {
            EXPECT_EQ(ui.messages.at(0).text, "Error reading file");
            EXPECT_EQ(ui.messages.at(0).caption, "File Read Error");
            EXPECT_EQ(d.itemCount(IdcImportFields), 0);
            ui.click(d, IDOK);
        },
        [&](HeadlessDialog& d) {
            EXPECT_EQ(ui.messages.at(1).text, "Error reading file: empty.csv");
            EXPECT_EQ(ui.messages.at(1).caption, "File error");
            EXPECT_EQ(d.itemCount(IdcImportLines), 0);
            ui.click(d, IDCANCEL);
        });
    WriteFile("one.csv", "146.520\n");
    ImportWithColumns("one.csv", false, [&](HeadlessDialog& d) {
        ASSERT_EQ(d.itemCount(IdcImportFields), 1);
        EXPECT_EQ(d.itemText(IdcImportFields, 0), "146.520");
        ui.click(d, IDCANCEL);
    });
}

class SelectFrequencyTest : public ImportDialogsTest {
  protected:
    // Imports the lines "146.520" ... with Rcv Freq in column 1 and Comment in column 2.
    void Select(const std::string& text, const Script& play) {
        WriteFile("list.csv", text);
        ImportWithColumns(
            "list.csv", false,
            [&](HeadlessDialog& d) {
                ui.select(d, IdcImportFields, 0);
                ui.click(d, Button(DefRcvFreq));
                if (d.itemCount(IdcImportFields) > 1) {
                    ui.select(d, IdcImportFields, 1);
                    ui.click(d, Button(DefComment));
                }
                ui.click(d, IDOK);
            },
            play);
    }
    static std::string Numbered(int count) {
        std::string text;
        for (int n = 0; n < count; ++n)
            text += "146." + std::to_string(400 + 5 * n) + ",n" + std::to_string(n) + "\r\n";
        return text;
    }
    std::string CommentOf(int channel) {
        return ChannelCommentText(*radio, RadioBuffer, channel - 1);
    }
};

TEST_F(SelectFrequencyTest, ListsTheLinesTheRadioTakes) {
    Use(1, 10);
    Use(51, 150);
    std::memcpy(before, RadioBuffer, sizeof before);
    Select("146.520,Home\n175.000,out of band\n446.0125 MHz,UHF\n", [&](HeadlessDialog& d) {
        EXPECT_EQ(d.caption(), "Import Data - list.csv");
        EXPECT_EQ(Items(d, IdcImportLines),
                  (Lines{"146.520\t \t     \t\tHome", "446.012\t \t     \t\tUHF"}));
        EXPECT_EQ(d.text(IdcInListCount), "2");
        EXPECT_EQ(d.text(IdcAvailableCount), "160");
        EXPECT_EQ(d.text(IdcSelectedCount), "0");
        EXPECT_EQ(d.text(IdcStartingMemory), "11");
        for (int id : {IdcGroup1, IdcGroup2, IdcImportToBox}) EXPECT_FALSE(d.control(id).visible);
        ui.click(d, IdcSelectAll);
        EXPECT_EQ(d.text(IdcSelectedCount), "2");
        ui.click(d, IdcUnselectAll);
        EXPECT_EQ(d.text(IdcSelectedCount), "0");
        d.selectItems(IdcImportLines, 1, 1, true);
        d.deliver(platform::Command{IdcImportLines, platform::Notify::SelectionChanged});
        EXPECT_EQ(d.text(IdcSelectedCount), "1");
        ui.click(d, IDCANCEL);
        EXPECT_EQ(d.result(), -1);
    });
    EXPECT_TRUE(RadioUnchanged());
}

TEST_F(SelectFrequencyTest, TheListLineShowsDuplexToneAndName) {
    WriteFile("full.csv",
              "RX Frequency,TX Frequency,Enc Frequency,Name,Comment\n"
              "147.000,147.600,100.0,W1AW,Newington\n"
              "146.940,146.340,,,\n");
    ImportWithColumns(
        "full.csv", true, [&](HeadlessDialog& d) { ui.click(d, IDOK); },
        [&](HeadlessDialog& d) {
            EXPECT_EQ(Items(d, IdcImportLines),
                      (Lines{"147.000\t+\t100.0\tW1AW\tNewington", "146.940\t-\t     \t\t"}));
            EXPECT_EQ(d.text(IdcInListCount), "2");
            ui.click(d, IDCANCEL);
        });
}

TEST_F(SelectFrequencyTest, OkWithNothingSelectedChangesNoChannelButMarksTheData) {
    Select(Numbered(3), [&](HeadlessDialog& d) { ui.click(d, IDOK); });
    EXPECT_EQ(radio->modified, 1);
    EXPECT_EQ(std::memcmp(before + layout::kImageOffset, RadioBuffer + layout::kImageOffset,
                          layout::kImageSize),
              0);
}

TEST_F(SelectFrequencyTest, TheSelectedLinesFillChannelsFromTheStartInListOrder) {
    Select(Numbered(10), [&](HeadlessDialog& d) {
        for (int line : {5, 2, 9}) d.selectItems(IdcImportLines, line, line, true);
        ui.type(d, IdcStartingMemory, "20");
        ui.click(d, IDOK);
        EXPECT_EQ(d.result(), 1);
    });
    EXPECT_EQ(CommentOf(20), "n2");
    EXPECT_EQ(CommentOf(21), "n5");
    EXPECT_EQ(CommentOf(22), "n9");
    EXPECT_FALSE(radio->IsChannelUsed(RadioBuffer, 22));
    EXPECT_EQ(radio->modified, 1);
    // the summary of the new channels is rebuilt: 146.410 MHz in units of 10 Hz
    const std::uint8_t* summary = RadioBuffer + layout::kSummaryOffset + 12 * 19;
    EXPECT_EQ(summary[0] & 1, 1);
    EXPECT_EQ(summary[2] | summary[3] << 8 | summary[4] << 16 | summary[5] << 24, 14641000);
}

TEST_F(SelectFrequencyTest, ElevenFromChannel150FillTheScanEdgesAndFrom151AreTooMany) {
    Select(Numbered(11), [&](HeadlessDialog& d) {
        ui.click(d, IdcSelectAll);
        ui.type(d, IdcStartingMemory, "151");
        ui.click(d, IDOK);
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0].text,
                  "Too many frequencies are selected.\nDeselect some of the frequencies so that\n"
                  "Selected is less that Available - Start.");
        EXPECT_EQ(ui.messages[0].caption, "Import Error");
        EXPECT_EQ(ui.messages[0].icon, platform::Icon::Exclamation);
        EXPECT_FALSE(d.ended());
        ui.type(d, IdcStartingMemory, "150");
        ui.click(d, IDOK);
        EXPECT_EQ(d.result(), 1);
    });
    EXPECT_EQ(CommentOf(150), "n0");
    EXPECT_EQ(CommentOf(151), "n1");  // scan edge 1A
    EXPECT_EQ(CommentOf(160), "n10");
}

TEST_F(SelectFrequencyTest, AStartBelowOneIsRefusedAndResetToOne) {
    Select(Numbered(2), [&](HeadlessDialog& d) {
        for (const char* start : {"0", "-3", "abc", ""}) {
            ui.type(d, IdcStartingMemory, start);
            ui.click(d, IDOK);
            EXPECT_EQ(ui.messages.back().text, "Starting channel cannot be less than one.");
            EXPECT_EQ(d.text(IdcStartingMemory), "1");
            EXPECT_FALSE(d.ended());
        }
        ui.type(d, IdcStartingMemory, "99999999999999");
        ui.click(d, IdcSelectAll);
        ui.click(d, IDOK);
        EXPECT_NE(ui.messages.back().text.find("Too many"), std::string::npos);
        ui.click(d, IDCANCEL);
    });
    EXPECT_EQ(ui.messages.size(), 5u);
}

TEST_F(SelectFrequencyTest, AFileOfAnyNumberOfLinesIsListedWhole) {
    Select(Numbered(1) + std::string(70000, '\n') + "146.000,last\n" + std::string(300, 'x') +
               ",long\n",
           [&](HeadlessDialog& d) {
               EXPECT_EQ(d.itemCount(IdcImportLines), 2);
               d.selectItems(IdcImportLines, 1, 1, true);
               ui.type(d, IdcStartingMemory, "5");
               ui.click(d, IDOK);
           });
    EXPECT_EQ(CommentOf(5), "last");
}

}  // namespace
