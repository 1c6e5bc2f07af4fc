/*
 * Plays a user through the channel import, from choosing a file to storing its lines, and checks
 * what the dialogs show and what reaches the radio's buffer. A test queues the file choice and one
 * script per dialog first and calls RunImport afterwards, because the scripts run while the import
 * has their dialog open. Control passes from DlgImport (file and separators) to DlgImportList
 * (which column means what) and on to DlgSelectList (which lines go to which channels). The
 * dialogs share the settings in exchange.import, whose fieldMap carries the column assignment from
 * the second dialog to the third. Expectations inside a script see the open dialog, those after
 * the run see its lasting effects.
 */
#include "exchange/import_dialogs.h"

#include <cstring>

#include "exchange/exchange_commands.h"
#include "exchange_fixture.h"
#include "model/channel_record.h"
#include "model/image_map.h"
#include "resources/dialogs.h"
#include "resources/help_contexts.h"

namespace {

using platform::IDCANCEL;
using platform::IDOK;

// Eight quoted columns ending in CR LF. There is no Name and no Tx Power column, so these two
// definitions stay unassigned when the header is read.
constexpr const char* kExportHeader =
    "\"RX Frequency\",\"TX Frequency\",\"Offset\",\"Tone\",\"Skip\",\"Enc Frequency\","
    "\"Dec Frequency\",\"Comment\"\r\n";

// Every test starts from a radio without programmed channels and a copy of that state to compare
// with.
class ImportDialogsTest : public ExchangeTest {
  protected:
    ImportDialogsTest() {
        // Both buffers are emptied, so that the counts of available channels depend on nothing but
        // what a test programs itself.
        for (int index = 0; index < layout::kChannelCount; ++index)
            for (std::uint8_t* block : {data.RadioBuffer, data.TransferBuffer})
                radio->SetChannelUsed(block, index, 0);
        // Taken after the clearing. An earlier copy would differ from the buffer before an import
        // had even begun.
        std::memcpy(before, data.RadioBuffer, sizeof before);
    }
    // Compares the whole block byte by byte, so a change outside the channels shows as well. The
    // transfer buffer is not looked at.
    bool RadioUnchanged() const {
        return std::memcmp(before, data.RadioBuffer, sizeof before) == 0;
    }
    // Runs the import of a file with the column assignment played by the script.
    void ImportWithColumns(const std::string& name, bool headers, const Script& columns,
                           const Script& select = {}) {
        ui.chooseFileAs(Choice(name));
        ui.whenShown("DlgImport", [this, headers](HeadlessDialog& d) {
            ui.click(d, IdcImportBrowse);
            // The box opens clear, so one click ticks it. It has to be ticked before OK, which
            // leaves this dialog for the columns.
            if (headers) ui.click(d, IdcFirstLineHeaders);
            ui.click(d, IDOK);
        });
        ui.whenShown("DlgImportList", columns);
        // An empty script counts as false. A test that ends in the column dialog passes none.
        if (select) ui.whenShown("DlgSelectList", select);
        RunImport(*radio, exchange.import);
    }
    static std::vector<std::string> Items(const HeadlessDialog& d, int id) {
        std::vector<std::string> items;
        for (int k = 0; k < d.itemCount(id); ++k) items.push_back(d.itemText(id, k));
        return items;
    }
    // The definition buttons have consecutive ids in the order of the Def constants, so a
    // definition's number is its distance from the first button.
    static int Button(int definition) { return IdcFirstDefinition + definition; }
    // A test that programs channels of its own must copy the buffer again before it relies on
    // RadioUnchanged().
    std::uint8_t before[layout::kBlockSize];
};

using Lines = std::vector<std::string>;

TEST_F(ImportDialogsTest, TheImportDialogOpensWithTheDefaultSeparators) {
    ui.whenShown("DlgImport", [&](HeadlessDialog& d) {
        EXPECT_EQ(d.caption(), "Import");
        EXPECT_EQ(d.text(IdcImportPath), "");
        EXPECT_EQ(d.text(IdcFieldSeparator), ",");
        EXPECT_EQ(d.text(IdcTextSeparator), "\"");
        EXPECT_EQ(d.control(IdcFieldSeparator).textLimit, 3);  // one character, or "Tab"
        EXPECT_EQ(d.control(IdcTextSeparator).textLimit, 1);
        EXPECT_FALSE(d.isChecked(IdcFirstLineHeaders));
        EXPECT_TRUE(d.isChecked(IdcDelimitedFields));
        EXPECT_FALSE(d.isEnabled(IdcFixedFields));
        // OK without a path gives a message and leaves the dialog open, so the script can go on to
        // try Help and has to end with Cancel.
        ui.click(d, IDOK);
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0].text, "No file selected");
        EXPECT_EQ(ui.messages[0].caption, "Import Error");
        EXPECT_EQ(ui.messages[0].icon, platform::Icon::Exclamation);
        EXPECT_FALSE(d.ended());
        ui.click(d, platform::IDHELP);
        EXPECT_FALSE(d.ended());
        ASSERT_EQ(ui.helpCalls.size(), 1u);
        EXPECT_EQ(ui.helpCalls[0].request.context, HelpImport);
        ui.click(d, IDCANCEL);
    });
    RunImport(*radio, exchange.import);
    // Cancel in the first dialog ends the import: neither the column list nor the line list is
    // shown.
    EXPECT_EQ(ui.shownDialogs, Lines{"DlgImport"});
    EXPECT_TRUE(RadioUnchanged());
}

TEST_F(ImportDialogsTest, BrowseOffersTheFiveKindsAndATypedPathIsTheOneImported) {
    WriteFile("chosen.rd", "146.520,a\n");
    WriteFile("typed.rd", "146.520,b\n");
    // A bare name is looked up in the data folder, which therefore has to be the folder the two
    // files were written to.
    radio->file.dataDir = dir.string();
    ui.chooseFileAs(Choice("chosen.rd"));
    ui.whenShown("DlgImport", [&](HeadlessDialog& d) {
        ui.click(d, IdcImportBrowse);
        EXPECT_EQ(d.text(IdcImportPath), PathOf("chosen.rd"));
        ui.type(d, IdcImportPath, "typed.rd");  // a bare name: from the data folder
        ui.click(d, IDOK);
    });
    ui.whenShown("DlgImportList", [&](HeadlessDialog& d) {
        EXPECT_EQ(d.caption(), "Import Data - typed.rd");
        // The second fields differ, "a" in chosen.rd and "b" in typed.rd, so "b" proves that the
        // typed path replaced the browsed one for reading and not just in the caption.
        EXPECT_EQ(Items(d, IdcImportFields), (Lines{"146.520", "b"}));
        ui.select(d, IdcImportFields, 0);
        ui.click(d, Button(DefRcvFreq));
        ui.click(d, IDOK);
    });
    RunImport(*radio, exchange.import);
    ASSERT_EQ(ui.fileDialogs.size(), 1u);
    const platform::FileDialogRequest& r = ui.fileDialogs[0];
    EXPECT_EQ(r.caption, "Open File for Import");
    EXPECT_EQ(r.filterIndex, 1);
    EXPECT_EQ(r.defaultExtension, "rd");
    EXPECT_EQ(r.initialDirectory, dir.string());
    EXPECT_TRUE(r.fileMustExist);
    // Each filter becomes one "description|pattern" string, so a single comparison covers texts,
    // patterns and order.
    Lines filters;
    for (const auto& f : r.filters) filters.push_back(f.description + "|" + f.pattern);
    EXPECT_EQ(filters, (Lines{"Travel Plus files (*.tpe)|*.tpe", "ARRL Repeater files (*.rd)|*.rd",
                              "Comma delimited (*.csv)|*.csv", "Text files (*.txt)|*.txt",
                              "All files (*.*)|*.*"}));
    // No script is queued for DlgSelectList here. That it appears at all shows that a Rcv Freq
    // column alone is enough for OK to be accepted.
    EXPECT_EQ(ui.shownDialogs, (Lines{"DlgImport", "DlgImportList", "DlgSelectList"}));
}

// Unlike an empty file, which keeps the dialog open for another choice, a file that cannot be
// opened ends the import at OK. The script therefore needs no Cancel.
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
        RunImport(*radio, exchange.import);
        ASSERT_FALSE(ui.messages.empty());
        EXPECT_EQ(ui.messages.back().text, "Error opening file: " + name + "\n" + reason);
        EXPECT_EQ(ui.messages.back().caption, "File error");
        // The message has no owner window, whereas the one for an empty file belongs to the Import
        // dialog.
        EXPECT_EQ(ui.messages.back().owner, nullptr);
    }
    // One DlgImport for each of the two cases and no column dialog after either.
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
        // A button is enabled while its definition has no column. The header names eight of the
        // ten definitions, which leaves Tx Power and Name.
        for (int k = 0; k < kImportDefinitionCount; ++k)
            EXPECT_EQ(d.isEnabled(Button(k)), k == DefTxPower || k == DefName) << k;
        ui.click(d, IDOK);
    });
    // The map is indexed by definition and holds column numbers counted from 1, with 0 for no
    // column. Comment, the last definition, is in column 8, so the last entry is 8, and the zeros
    // are Tx Power and Name.
    EXPECT_EQ(exchange.import.fieldMap, (ImportFieldMap{1, 2, 3, 4, 5, 0, 6, 7, 0, 8}));
}

TEST_F(ImportDialogsTest, AColumnIsFreedBySelectingItAndTakenByAButton) {
    WriteFile("repeaters.rd",
              "Output Frequency,Input Frequency,Location\n"
              "147.000,147.600,Springfield\n");
    ImportWithColumns("repeaters.rd", true, [&](HeadlessDialog& d) {
        EXPECT_EQ(Items(d, IdcDefinitions), (Lines{"RX Frequency", "TX Frequency", "Comment"}));
        ui.click(d, Button(DefName));  // no column selected: nothing happens
        EXPECT_EQ(Items(d, IdcDefinitions)[2], "Comment");
        // Selecting a column that has a definition takes the definition away from it. Comment
        // becomes free and its button is enabled, while Rcv Freq still belongs to column 1 and
        // stays disabled.
        ui.select(d, IdcImportFields, 2);
        EXPECT_EQ(Items(d, IdcDefinitions)[2], "");
        EXPECT_TRUE(d.isEnabled(Button(DefComment)));
        EXPECT_FALSE(d.isEnabled(Button(DefRcvFreq)));
        ui.click(d, Button(DefName));
        EXPECT_EQ(Items(d, IdcDefinitions)[2], "Name");
        // Once the selected column has its definition, the buttons of unassigned definitions such
        // as Offset are disabled too.
        for (int k = 0; k < kImportDefinitionCount; ++k) EXPECT_FALSE(d.isEnabled(Button(k)));
        ui.click(d, IDOK);
    });
    // Column 3 has moved from the Comment entry, now 0, to the Name entry. The first two columns
    // keep what the header gave them.
    EXPECT_EQ(exchange.import.fieldMap, (ImportFieldMap{1, 2, 0, 0, 0, 0, 0, 0, 3, 0}));
}

TEST_F(ImportDialogsTest, CancelInTheColumnsEndsWithoutChangesAndKeepsTheMap) {
    // A map left by an earlier import. The header below would put 1 in the first entry, so finding
    // the old map afterwards shows that Cancel drops the dialog's own assignment.
    Map({{DefComment, 4}});
    WriteFile("a.csv", "RX Frequency\n146.52,x\n");
    ImportWithColumns("a.csv", true, [&](HeadlessDialog& d) { ui.click(d, IDCANCEL); });
    EXPECT_EQ(exchange.import.fieldMap, (ImportFieldMap{0, 0, 0, 0, 0, 0, 0, 0, 0, 4}));
    EXPECT_EQ(ui.shownDialogs, (Lines{"DlgImport", "DlgImportList"}));
    EXPECT_TRUE(RadioUnchanged());
}

TEST_F(ImportDialogsTest, AnEmptyOrNonTextFileIsToldOnceAndTheDialogStaysOpen) {
    // Line ends and blanks alone make a file without lines to import.
    WriteFile("empty.csv", "\r\n  \r\n");
    // The length is given because the bytes contain NULs. Without it the string would stop at the
    // first one and the file would be cut short.
    WriteFile("picture.csv", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
    const std::pair<const char*, const char*> cases[] = {
        {"empty.csv", "empty.csv is empty: there are no lines to import."},
        {"picture.csv",
         "picture.csv is not a text file. Choose a file of channel lines (*.csv, *.rd, *.tpe or "
         "*.txt)."},
    };
    for (const auto& [file, text] : cases) {
        const std::string name = file;  // a lambda below cannot take a structured binding
        const std::string message = text;
        // Emptied for each case, so that the count of one below covers the Browse and the OK of
        // this case together.
        ui.messages.clear();
        ui.chooseFileAs(Choice(name));
        ui.whenShown("DlgImport", [&](HeadlessDialog& d) {
            ui.click(d, IdcImportBrowse);
            ui.click(d, IDOK);
            // The dialog must still be open here, otherwise the user could not choose another
            // file. The script closes it itself.
            EXPECT_FALSE(d.ended()) << name;
            ui.click(d, IDCANCEL);
        });
        RunImport(*radio, exchange.import);
        ASSERT_EQ(ui.messages.size(), 1u) << name;
        EXPECT_EQ(ui.messages[0].text, message);
        EXPECT_EQ(ui.messages[0].caption, "Import Error");
        EXPECT_NE(ui.messages[0].owner, nullptr);  // centred over the Import dialog
    }
    EXPECT_TRUE(RadioUnchanged());
}

// The second case has commas and semicolons in both lines: the first line has two commas and the
// second one, but each has exactly one semicolon, and ";" is shown. In the third case the
// semicolon stands inside enclosed text and does not count.
TEST_F(ImportDialogsTest, TheSeparatorIsGuessedFromTheFileUnlessTheUserChoseOne) {
    struct Case {
        const char* text;
        const char* typed;  // the user's own separator, or nullptr
        const char* shown;
    } cases[] = {
        {"RX Frequency\tName\r\n146.520\tSimplex\r\n", nullptr, "Tab"},
        {"146,520;Simplex, calling\r\n147,000;Rpt\r\n", nullptr, ";"},
        {"146.520,\"Simplex; calling\"\r\n147.000,Rpt\r\n", nullptr, ","},
        {"146.520\r\n147.000\r\n", nullptr, ","},  // one column: the default stays
        {"146.520;Simplex\r\n", "|", "|"},
    };
    for (const Case& c : cases) {
        WriteFile("list.txt", c.text);
        ui.chooseFileAs(Choice("list.txt"));
        ui.whenShown("DlgImport", [&](HeadlessDialog& d) {
            // Typed before Browse, because Browse is the step that puts the guess into the box.
            // The last case would split at ";", yet the typed "|" has to stay.
            if (c.typed) ui.type(d, IdcFieldSeparator, c.typed);
            ui.click(d, IdcImportBrowse);
            EXPECT_EQ(d.text(IdcFieldSeparator), c.shown) << c.text;
            ui.click(d, IDCANCEL);
        });
        RunImport(*radio, exchange.import);
    }
    // Tab typed as its name splits the lines at tabs.
    WriteFile("tabs.txt", "146.520\tSimplex\r\n");
    ui.chooseFileAs(Choice("tabs.txt"));
    ui.whenShown("DlgImport", [&](HeadlessDialog& d) {
        // The name is accepted in lower case as well, and it stands for the tab character when the
        // lines are split.
        ui.type(d, IdcFieldSeparator, "tab");
        ui.click(d, IdcImportBrowse);
        ui.click(d, IDOK);
    });
    ui.whenShown("DlgImportList", [&](HeadlessDialog& d) {
        EXPECT_EQ(Items(d, IdcImportFields), (Lines{"146.520", "Simplex"}));
        ui.click(d, IDCANCEL);
    });
    RunImport(*radio, exchange.import);
}

// Without any separator in the line, the whole line is the single column.
TEST_F(ImportDialogsTest, AOneColumnFileListsItsColumn) {
    WriteFile("one.csv", "146.520\n");
    ImportWithColumns("one.csv", false, [&](HeadlessDialog& d) {
        ASSERT_EQ(d.itemCount(IdcImportFields), 1);
        EXPECT_EQ(d.itemText(IdcImportFields, 0), "146.520");
        ui.click(d, IDCANCEL);
    });
}

// The header fills Name and Comment from "Call Sign" and "Location" but gives no frequency. OK
// must refuse this here, because in the next dialog no line could be imported.
TEST_F(ImportDialogsTest, OkWithoutARcvFreqColumnSaysWhichAssignmentIsMissing) {
    WriteFile("list.csv", "Call Sign,Location\n146.520,Home\n");
    ImportWithColumns("list.csv", true, [&](HeadlessDialog& d) {
        ui.click(d, IDOK);
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0].text,
                  "No column is assigned to Rcv Freq, so no line has a frequency.\nSelect the "
                  "column that holds the receive frequency, then press Rcv Freq.");
        EXPECT_FALSE(d.ended());
        ui.click(d, platform::IDHELP);
        EXPECT_EQ(ui.helpCalls.at(0).request.context, HelpImportList);
        ui.click(d, IDCANCEL);
    });
    EXPECT_EQ(ui.shownDialogs, (Lines{"DlgImport", "DlgImportList"}));
}

// Adds the way through the first two dialogs, so that a test's own script starts in the line list.
class SelectFrequencyTest : public ImportDialogsTest {
  protected:
    // Imports the lines "146.520" ... with Rcv Freq in column 1 and Comment in column 2.
    void Select(const std::string& text, const Script& play) {
        WriteFile("list.csv", text);
        ImportWithColumns(
            "list.csv", false,
            [&](HeadlessDialog& d) {
                // List positions count from 0, so entry 0 is column 1 of the map.
                ui.select(d, IdcImportFields, 0);
                ui.click(d, Button(DefRcvFreq));
                // A file with one column has no second entry to select, so Comment is left
                // unassigned.
                if (d.itemCount(IdcImportFields) > 1) {
                    ui.select(d, IdcImportFields, 1);
                    ui.click(d, Button(DefComment));
                }
                ui.click(d, IDOK);
            },
            play);
    }
    // Line n has the frequency 146.400 MHz plus n times 5 kHz and the comment "n" with its number:
    // Numbered(3) gives 146.400,n0 then 146.405,n1 and 146.410,n2. The comment later tells which
    // line a channel came from. The fraction keeps three digits up to n = 119.
    static std::string Numbered(int count) {
        std::string text;
        for (int n = 0; n < count; ++n)
            text += "146." + std::to_string(400 + 5 * n) + ",n" + std::to_string(n) + "\r\n";
        return text;
    }
    // Tests count channels from 1 as the dialogs do, while the buffer counts from 0.
    std::string CommentOf(int channel) {
        return ChannelCommentText(*radio, data.RadioBuffer, channel - 1);
    }
};

TEST_F(SelectFrequencyTest, ListsEveryLineAndThoseTheRadioCannotHoldCannotBeSelected) {
    Use(1, 10);
    Use(51, 150);
    // Copied again, since the two calls above have just changed the buffer.
    std::memcpy(before, data.RadioBuffer, sizeof before);
    Select("146.520,Home\n175.000,out of band\n446.0125 MHz,UHF\n", [&](HeadlessDialog& d) {
        EXPECT_EQ(d.caption(), "Import Data - list.csv");
        // The parts between tabs are channel, frequency, duplex, tone, name and comment. The
        // channel is empty until a line is selected, a refused line gives its reason in place of
        // the comment, and 446.0125 is cut to whole kHz.
        EXPECT_EQ(Items(d, IdcImportLines),
                  (Lines{"\t146.520\t \t     \t\tHome",
                         "\t175.000\t \t     \t\tnot imported: outside the radio's bands",
                         "\t446.012\t \t     \t\tUHF"}));
        EXPECT_EQ(d.text(IdcInListCount), "3");
        EXPECT_EQ(d.text(IdcAvailableCount), "40");  // the empty channels 11 to 50
        EXPECT_EQ(d.text(IdcSelectedCount), "0");
        // The first empty channel after the programmed 1 to 10 is offered as the start.
        EXPECT_EQ(d.text(IdcStartingMemory), "11");
        for (int id : {IdcGroup1, IdcGroup2, IdcImportToBox}) EXPECT_FALSE(d.control(id).visible);
        ui.click(d, IdcSelectAll);
        EXPECT_EQ(d.selectedItems(IdcImportLines), (std::vector<int>{0, 2}));
        EXPECT_EQ(d.text(IdcSelectedCount), "2");
        EXPECT_EQ(Items(d, IdcImportLines)[2].substr(0, 4), "12\t4");
        ui.click(d, IdcUnselectAll);
        EXPECT_EQ(d.text(IdcSelectedCount), "0");
        for (int line : {1, 2}) {
            d.selectItems(IdcImportLines, line, line, true);
            d.deliver(platform::Command{IdcImportLines, platform::Notify::SelectionChanged});
        }
        EXPECT_EQ(d.selectedItems(IdcImportLines), (std::vector<int>{2}));
        EXPECT_EQ(d.text(IdcSelectedCount), "1");
        // Now the one selected line, it moves up from channel 12 to the start.
        EXPECT_EQ(Items(d, IdcImportLines)[2].substr(0, 4), "11\t4");
        ui.click(d, platform::IDHELP);
        EXPECT_EQ(ui.helpCalls.at(0).request.context, HelpSelectList);
        ui.click(d, IDCANCEL);
        // Cancel gives -1, as does OK without a selection, while a completed import gives 1.
        EXPECT_EQ(d.result(), -1);
    });
    EXPECT_TRUE(RadioUnchanged());
}

TEST_F(SelectFrequencyTest, TheListLineShowsDuplexToneAndName) {
    WriteFile("full.csv",
              "RX Frequency,TX Frequency,Enc Frequency,Name,Comment\n"
              "147.000,147.600,100.0,W1AW,Newington\n"
              "146.940,146.340,,,\n");
    // The header assigns all the columns, so the column script has nothing to do but press OK.
    ImportWithColumns(
        "full.csv", true, [&](HeadlessDialog& d) { ui.click(d, IDOK); },
        [&](HeadlessDialog& d) {
            // The sign follows from the two frequencies: 147.600 lies above 147.000 and gives "+",
            // 146.340 lies below 146.940 and gives "-". A missing tone is shown as five blanks,
            // which keeps its place in the line.
            EXPECT_EQ(Items(d, IdcImportLines),
                      (Lines{"\t147.000\t+\t100.0\tW1AW\tNewington", "\t146.940\t-\t     \t\t"}));
            EXPECT_EQ(d.text(IdcInListCount), "2");
            ui.click(d, IDCANCEL);
        });
}

TEST_F(SelectFrequencyTest, OkWithNothingSelectedSaysNothingWasImported) {
    Select(Numbered(3), [&](HeadlessDialog& d) {
        ui.click(d, IDOK);
        EXPECT_EQ(d.result(), -1);
    });
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "No lines were selected, so nothing was imported.");
    // The file must not be marked as changed when nothing was stored, or the user would be asked
    // to save for no reason.
    EXPECT_FALSE(radio->file.modified);
    EXPECT_TRUE(RadioUnchanged());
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
    // Index 22 is channel 23, the first one after the three stored lines, and it must stay empty.
    EXPECT_FALSE(radio->IsChannelUsed(data.RadioBuffer, 22));
    EXPECT_TRUE(radio->file.modified);
    // the summary of the new channels is rebuilt: 146.410 MHz in units of 10 Hz
    const std::uint8_t* summary = data.RadioBuffer + layout::kSummaryOffset + 12 * 19;
    EXPECT_EQ(summary[0] & 1, 1);
    // The four bytes are put together with the lowest first: 68 67 DF 00 in hexadecimal is
    // 0xDF6768, or 14641000.
    EXPECT_EQ(summary[2] | summary[3] << 8 | summary[4] << 16 | summary[5] << 24, 14641000);
}

TEST_F(SelectFrequencyTest, ElevenFromChannel150FillTheScanEdgesAndFrom151DoNotFit) {
    constexpr const char* kCannotFit =
        "Cannot fit selected memories.\nUse lower start channel, and/or select overwrite.";
    constexpr const char* kTooMany =
        "Too many frequencies are selected.\nDeselect some of the frequencies so that\n"
        "Selected is less that Available - Start.";
    // The channels end at 160, so a start of 151 leaves ten places for eleven lines. Ticking
    // overwrite cannot add any and just changes the message, while a start of 150 gives exactly
    // eleven.
    Select(Numbered(11), [&](HeadlessDialog& d) {
        ui.click(d, IdcSelectAll);
        ui.type(d, IdcStartingMemory, "151");
        EXPECT_EQ(d.text(IdcAvailableCount), "10");
        EXPECT_EQ(Items(d, IdcImportLines)[10].substr(0, 2), "-\t");  // no channel left
        ui.click(d, IDOK);
        ui.click(d, IdcOverwrite);
        ui.click(d, IDOK);
        ASSERT_EQ(ui.messages.size(), 2u);
        EXPECT_EQ(ui.messages[0].text, kCannotFit);
        EXPECT_EQ(ui.messages[1].text, kTooMany);
        EXPECT_EQ(ui.messages[1].caption, "Import Error");
        EXPECT_EQ(ui.messages[1].icon, platform::Icon::Exclamation);
        EXPECT_FALSE(d.ended());
        ui.type(d, IdcStartingMemory, "150");
        ui.click(d, IDOK);
        EXPECT_EQ(d.result(), 1);
    });
    EXPECT_EQ(CommentOf(150), "n0");
    EXPECT_EQ(CommentOf(151), "n1");  // scan edge 1A
    EXPECT_EQ(CommentOf(160), "n10");
    // The summary names scan edges by their labels: 151 and 152 are 1A and 1B, and so on up to
    // 160, which is 5B.
    EXPECT_EQ(ui.messages.back().text, "Stored 11 channels: 150-5B.");
}

// The box clear, a programmed channel is never written: the lines must fit the empty run from
// the start, as in the merge. Ticked, they replace what is there.
TEST_F(SelectFrequencyTest, ProgrammedChannelsAreKeptUnlessOverwriteIsTicked) {
    Use(13, 13);
    // The index is 12 for channel 13. The comment goes into both buffers, so that they agree about
    // the channel.
    radio->SetChannelComment(data.RadioBuffer, 12, "keep me");
    radio->SetChannelComment(data.TransferBuffer, 12, "keep me");
    Select(Numbered(4), [&](HeadlessDialog& d) {
        ui.type(d, IdcStartingMemory, "10");
        // Channels 10, 11 and 12 are free and 13 ends the run. The empty channels behind it do not
        // count.
        EXPECT_EQ(d.text(IdcAvailableCount), "3");
        ui.click(d, IdcSelectAll);
        EXPECT_EQ(Items(d, IdcImportLines)[2].substr(0, 3), "12\t");
        EXPECT_EQ(Items(d, IdcImportLines)[3].substr(0, 2), "-\t");
        ui.click(d, IDOK);
        EXPECT_EQ(ui.messages.at(0).text.substr(0, 29), "Cannot fit selected memories.");
        ui.click(d, IdcOverwrite);
        // With overwrite ticked the count runs to the last channel whatever is stored: 160 - 10 +
        // 1 = 151.
        EXPECT_EQ(d.text(IdcAvailableCount), "151");
        EXPECT_EQ(Items(d, IdcImportLines)[3].substr(0, 3), "13\t");
        // A second click clears the box again. From 14 on there is room, so the four lines fit
        // without touching channel 13.
        ui.click(d, IdcOverwrite);
        ui.type(d, IdcStartingMemory, "14");
        ui.click(d, IDOK);
        EXPECT_EQ(d.result(), 1);
    });
    EXPECT_EQ(CommentOf(13), "keep me");
    EXPECT_EQ(CommentOf(14), "n0");
    EXPECT_EQ(CommentOf(17), "n3");
    EXPECT_EQ(ui.messages.back().text, "Stored 4 channels: 14-17.");
    // A second import over the result of the first: with the box ticked, channel 13 loses its
    // comment and channel 14 its earlier line.
    Select(Numbered(2), [&](HeadlessDialog& d) {
        ui.type(d, IdcStartingMemory, "13");
        ui.click(d, IdcOverwrite);
        ui.click(d, IdcSelectAll);
        ui.click(d, IDOK);
    });
    EXPECT_EQ(CommentOf(13), "n0");
    EXPECT_EQ(CommentOf(14), "n1");
}

TEST_F(SelectFrequencyTest, AStartBelowOneIsRefusedAndResetToOne) {
    Select(Numbered(2), [&](HeadlessDialog& d) {
        // Zero, a negative number, a word and an empty box are treated alike. No line is selected
        // yet, so the start is checked before the selection.
        for (const char* start : {"0", "-3", "abc", ""}) {
            ui.type(d, IdcStartingMemory, start);
            ui.click(d, IDOK);
            EXPECT_EQ(ui.messages.back().text, "Starting channel cannot be less than one.");
            EXPECT_EQ(d.text(IdcStartingMemory), "1");
            EXPECT_FALSE(d.ended());
        }
        // Far more digits than an int can hold. The number must count as too high and not wrap
        // round to a valid channel.
        ui.type(d, IdcStartingMemory, "99999999999999");
        ui.click(d, IdcSelectAll);
        ui.click(d, IDOK);
        EXPECT_NE(ui.messages.back().text.find("Cannot fit"), std::string::npos);
        ui.click(d, IDCANCEL);
    });
    // One message for each of the four refused starts and one for the start that is too high.
    // Cancel adds none.
    EXPECT_EQ(ui.messages.size(), 5u);
}

TEST_F(SelectFrequencyTest, AFileOfAnyNumberOfLinesIsListedWhole) {
    // More blank lines than a 16-bit counter can count stand between the first entry and the
    // second, followed by a line whose frequency field is 300 letters.
    Select(Numbered(1) + std::string(70000, '\n') + "146.000,last\n" + std::string(300, 'x') +
               ",long\n",
           [&](HeadlessDialog& d) {
               // Blank lines hold no channel and are passed over.
               EXPECT_EQ(d.itemCount(IdcImportLines), 3);
               // The line without a readable frequency is still listed, with the reason, instead
               // of being dropped silently.
               EXPECT_NE(d.itemText(IdcImportLines, 2).find("not imported: "), std::string::npos);
               d.selectItems(IdcImportLines, 1, 1, true);
               ui.type(d, IdcStartingMemory, "5");
               ui.click(d, IDOK);
           });
    EXPECT_EQ(CommentOf(5), "last");
}

// The list's limit, made small: the lines past it are counted, said once and not imported.
TEST_F(SelectFrequencyTest, AFileLargerThanTheListCanHoldSaysSo) {
    WriteFile("list.csv", Numbered(5));
    // The first two dialogs are left out: file name, open file and column map are set by hand,
    // since the session and its selection have to exist before the limit can be changed.
    ImportSettings& settings = exchange.import;
    settings.fileName = "list.csv";
    // open() returns the problem as text, and an empty text means that the file is open.
    ASSERT_EQ(settings.file.open(PathOf("list.csv"), false), "");
    Map({{DefRcvFreq, 1}, {DefComment, 2}});
    ImportSession session(*radio, settings);
    ImportSelection selection(session);
    // Has to be set before the dialog runs, because the list is filled when it opens.
    selection.capacity = 3;
    ui.whenShown("DlgSelectList", [&](HeadlessDialog& d) {
        EXPECT_EQ(d.itemCount(IdcImportLines), 3);
        EXPECT_EQ(d.text(IdcInListCount), "3");
        // The message is already there before the script clicks anything, so the user learns of
        // the limit before choosing lines.
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0].text,
                  "The file has more lines than the list holds: the first 3 are listed, and the "
                  "2 lines after them are not imported.");
        ui.click(d, IdcSelectAll);
        ui.type(d, IdcStartingMemory, "1");
        ui.click(d, IDOK);
    });
    // The dialog is run directly on this selection, not through RunImport, so that the procedure
    // works with the lowered capacity.
    ui.runModal(
        nullptr, DlgSelectList,
        [&](platform::Dialog& d, const platform::Message& m) {
            return DLGPROCSELECTLIST(selection, d, m);
        },
        0);
    // Five lines less the three listed leaves two, and the closing summary repeats that number
    // next to what was stored.
    EXPECT_EQ(ui.messages.back().text,
              "Stored 3 channels: 1-3.\nNot imported: 2 lines past what the list holds.");
}

}  // namespace
