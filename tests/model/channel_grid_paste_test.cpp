#include <algorithm>
#include <cstring>

#include "memory/channel_grid.h"
#include "memory_dialogs_fixture.h"
#include "model/channel_record.h"
#include "model/image_map.h"
#include "platform/headless/headless_channel_table.h"

namespace {

using platform::HeadlessChannelTable;
using platform::TableAction;

class ChannelGridPasteTest : public MemoryDialogTest {
  protected:
    void Paste(const std::string& text, int row) {
        ui.whenTableShown([&](HeadlessChannelTable& t) {
            t.setClipboardText(text);
            t.selectCells({{row, ColReceive}});
            t.press(TableAction::Paste);
        });
        ShowChannelGrid(*radio, nullptr);
    }
    int DecodeTone(int index) {
        return ImageOf(data.RadioBuffer)[layout::kDecodeToneTable + index];
    }
};

// Columns in a spreadsheet's own order, one the import does not know, a quoted field with the
// separator of a comma-delimited file, Windows line ends and an empty line.
TEST_F(ChannelGridPasteTest, ASpreadsheetsRowsAreReadAsTheImportReadsThem) {
    Paste(
        "Location\tRX Frequency\tTX Frequency\tTone\tEnc Frequency\tDec Frequency\tOwner\r\n"
        "\"Town, hall\"\t146.940\t146.340\tED\t100.0\t71.9\tclub\r\n"
        "\r\n"
        "Hill\t446.0125\t446.0125\t\t\t\t\r\n"
        "Nowhere\t175.000\t\t\t\t\t\r\n",
        4);
    EXPECT_EQ(Record(data.RadioBuffer, 4), "14 69 40 00 06 00 0c 4f");
    EXPECT_EQ(DecodeTone(4), 2);
    EXPECT_EQ(ChannelCommentText(*radio, data.RadioBuffer, 4), "Town, hall");
    EXPECT_EQ(Record(data.RadioBuffer, 5), "44 60 15 00 50 00 08 c0");
    EXPECT_FALSE(radio->IsChannelUsed(data.RadioBuffer, 6));  // 175 MHz is passed over
    EXPECT_TRUE(radio->file.modified);
}

// Whole rows copied come back as the same channels through the grid's paste, and the import
// reads the copy as the same channels too.
TEST_F(ChannelGridPasteTest, CopiedRowsPasteBackAsTheSameChannels) {
    Program(0, "14 69 40 00 06 00 0c 6f");  // minus, tone squelch, skip
    ImageOf(data.RadioBuffer)[layout::kDecodeToneTable] = 12;
    radio->SetChannelComment(data.RadioBuffer, 0, "Repeater");
    SetChannelName(data.RadioBuffer, 0, "W1AW");
    Program(2, "35 00 00 00 00 00 08 00");  // 350.000 in AM, where FM is the other choice
    std::memcpy(data.TransferBuffer, data.RadioBuffer, sizeof data.TransferBuffer);
    std::string copied;
    ui.whenTableShown([&](HeadlessChannelTable& t) {
        t.selectRows({0, 1, 2});
        t.press(TableAction::Copy);
        copied = t.clipboardText();
        t.selectCells({{20, ColComment}});
        t.press(TableAction::Paste);
    });
    ShowChannelGrid(*radio, nullptr);
    for (int row : {0, 1, 2})
        EXPECT_EQ(Record(data.RadioBuffer, 20 + row), Record(data.RadioBuffer, row));
    EXPECT_EQ(DecodeTone(20), 12);
    EXPECT_EQ(ChannelCommentText(*radio, data.RadioBuffer, 20), "Repeater");
    EXPECT_EQ(ChannelNameText(data.RadioBuffer, 20), "W1AW");
    EXPECT_TRUE(ui.messages.empty());

    ImportReading reading{{'\t', '"'}, {}};
    AssignColumnsFromHeader(copied.substr(0, copied.find('\n')), reading.separators,
                            reading.fields);
    const std::string line = copied.substr(copied.find('\n') + 1);
    const ImportEntry entry = BuildImportEntry(line.substr(0, line.find('\n')), reading);
    EXPECT_EQ(entry.refusal, "");
    EXPECT_EQ(entry.rxFrequency, 146940u);
    EXPECT_EQ(entry.duplex, ImportMinus);
    EXPECT_EQ(entry.secondFrequency, 600u);
    EXPECT_EQ(entry.toneMode, ImportToneSquelch);
    EXPECT_EQ(entry.encodeTone, 1000);
    EXPECT_EQ(entry.decodeTone, 1000);
    EXPECT_EQ(entry.skip, 1);
    EXPECT_EQ(entry.name, "W1AW");
    EXPECT_EQ(entry.comment, "Repeater");
}

// One cell copied into another row changes that cell only, whatever the text says: a value that
// reads as a heading is a value.
TEST_F(ChannelGridPasteTest, OneCopiedCellGoesIntoTheCellPastedOn) {
    radio->SetChannelComment(data.RadioBuffer, 0, "Skip");
    std::memcpy(data.TransferBuffer, data.RadioBuffer, sizeof data.TransferBuffer);
    const std::string before = Record(data.RadioBuffer, 1);
    ui.whenTableShown([&](HeadlessChannelTable& t) {
        t.selectCells({{0, ColComment}});
        t.press(TableAction::Copy);
        t.selectCells({{1, ColComment}});
        t.press(TableAction::Paste);
    });
    ShowChannelGrid(*radio, nullptr);
    EXPECT_EQ(ChannelCommentText(*radio, data.RadioBuffer, 1), "Skip");
    EXPECT_EQ(Record(data.RadioBuffer, 1), before);
    EXPECT_TRUE(ui.messages.empty());
}

// Text without a header goes into the grid's columns from the first selected cell on: one
// value into every selected cell, a block row by row; each value by the grid's own rules.
TEST_F(ChannelGridPasteTest, RowsWithoutAHeaderFillTheGridsColumnsFromTheFirstSelectedCell) {
    ui.whenTableShown([&](HeadlessChannelTable& t) {
        t.setClipboardText("146.940\t-\r\n446.0125\t\r\n");
        t.selectCells({{4, ColReceive}});
        t.press(TableAction::Paste);
        t.setClipboardText("Club\n");
        t.selectCells({{4, ColComment}, {5, ColComment}});
        t.press(TableAction::Paste);
    });
    ShowChannelGrid(*radio, nullptr);
    EXPECT_EQ(Record(data.RadioBuffer, 4), "14 69 40 00 06 00 08 43");
    EXPECT_TRUE(radio->IsChannelUsed(data.RadioBuffer, 5));
    EXPECT_EQ(ChannelCommentText(*radio, data.RadioBuffer, 4), "Club");
    EXPECT_EQ(ChannelCommentText(*radio, data.RadioBuffer, 5), "Club");
    EXPECT_TRUE(ui.messages.empty());
}

// Rows headed with the grid's own column names, split at commas, in any order; a split duplex
// takes its offset from the transmit frequency beside it.
TEST_F(ChannelGridPasteTest, RowsHeadedWithTheGridsColumnNamesGoToTheirColumns) {
    Paste("Name,Receive,Duplex,Transmit,Encode Tone\nHILL,146.520,split,147.120,100.0\n", 6);
    EXPECT_EQ(Record(data.RadioBuffer, 6), "14 65 20 00 06 00 0c 42");
    EXPECT_EQ(ChannelNameText(data.RadioBuffer, 6), "HILL");
    EXPECT_TRUE(ui.messages.empty());
}

// The common channel-list layout, with commas or tabs: a split channel's Offset column is its
// transmit frequency, a tone-squelch channel takes cToneFreq both ways, NFM reads as FM, and a
// simplex channel keeps its band's offset.
TEST_F(ChannelGridPasteTest, TheCommonChannelListLayoutIsUnderstood) {
    std::string text =
        "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,"
        "Mode,TStep,Skip,Comment\r\n"
        "1,HILL,146.940000,-,0.600000,Tone,100.0,88.5,023,NN,FM,5.00,,Club\r\n"
        "2,SPLIT,146.520000,split,147.120000,TSQL,88.5,71.9,023,NN,NFM,5.00,S,\r\n"
        "3,SIMP,446.000000,,1.000000,,88.5,88.5,023,NN,FM,5.00,,\r\n";
    for (char separator : {',', '\t'}) {
        SCOPED_TRACE(separator);
        radio->ResetData();
        ui.messages.clear();
        std::ranges::replace(text, ',', separator);
        std::vector<std::vector<std::string>> rows;
        ui.whenTableShown([&](HeadlessChannelTable& t) {
            t.setClipboardText(text);
            t.selectCells({{4, ColReceive}});
            t.press(TableAction::Paste);
            for (int row = 4; row < 7; ++row) {
                rows.emplace_back();
                for (int c = ColReceive; c < kGridColumnCount; ++c)
                    rows.back().push_back(t.content().cell(row, c));
            }
        });
        ShowChannelGrid(*radio, nullptr);
        EXPECT_TRUE(ui.messages.empty());
        using Row = std::vector<std::string>;
        EXPECT_EQ(rows[0], (Row{"146.940", "-", "0.600", "146.340", "T", "100.0", "88.5", "", "FM",
                                "HILL", "Club"}));
        EXPECT_EQ(rows[1], (Row{"146.520", "+", "0.600", "147.120", "TSql", "71.9", "71.9", "S",
                                "FM", "SPLIT", ""}));
        EXPECT_EQ(rows[2], (Row{"446.000", "", "5.000", "446.000", "", "88.5", "88.5", "", "FM",
                                "SIMP", ""}));
    }
}

// Lines the radio cannot hold are refused with the reason, as the import refuses them.
TEST_F(ChannelGridPasteTest, CommonLayoutLinesTheRadioCannotHoldAreRefused) {
    Paste("Location,Frequency,Duplex,Tone\n1,146.520,,DTCS\n", 4);
    Paste("Location,Frequency,Duplex,Tone\n1,146.520,off,\n", 4);
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_EQ(ui.messages[0].text,
              "Channel 5, Tone Mode \"DTCS\": DTCS and Cross tones are not held by the radio");
    EXPECT_EQ(ui.messages[1].text,
              "Channel 5, Duplex \"off\": A channel that never transmits is not held by the radio");
    EXPECT_FALSE(radio->IsChannelUsed(data.RadioBuffer, 4));
}

// A value the radio cannot hold refuses the whole paste, nothing rounded, with a message that
// names the channel, the column and the value, then what the radio takes. While it is up, the
// grid shows the channels as stored, none of the rows pasted before the refused one.
TEST_F(ChannelGridPasteTest, AValueTheRadioCannotHoldRefusesThePasteAndNamesItsCell) {
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"Receive\tEncode Tone\n146.520\t100.0\n146.540\t99.9\n",
         "Channel 12, Encode Tone: 99.9 Hz is not one of the radio's 50 tones; the nearest is "
         "100.0 Hz"},
        {"Receive\tName\n146.520\tW1AW\n146.540\tW1AWXYZ\n",
         "Channel 12, Name \"W1AWXYZ\": A name holds at most 6 characters"},
        {"146.520\n175.000\n", "Channel 12, Receive \"175.000\": A valid frequency is required"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        ui.messages.clear();
        std::vector<std::string> shown;
        ui.whenTableShown([&](HeadlessChannelTable& t) {
            ui.onMessage = [&](const platform::ShownMessage&) {
                for (int row : {10, 11}) shown.push_back(t.cellAt(row, ColReceive));
            };
            t.setClipboardText(c.text);
            t.selectCells({{10, ColReceive}});
            t.press(TableAction::Paste);
        });
        ShowChannelGrid(*radio, nullptr);
        ui.onMessage = nullptr;
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0].text.substr(0, ui.messages[0].text.find('\n')), c.message);
        EXPECT_EQ(shown, (std::vector<std::string>{"", ""}));
        EXPECT_FALSE(radio->IsChannelUsed(data.RadioBuffer, 10));
        EXPECT_FALSE(radio->file.modified);
    }
}

}  // namespace
