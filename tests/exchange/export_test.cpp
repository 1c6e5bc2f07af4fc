/*
 * Writes programmed channels to the program's own quoted list and checks the file byte for byte,
 * the save dialog in front of it and the messages when writing fails. Tests write records into
 * RadioBuffer, then call ExportChannels with a path or ChooseExportFile, which takes its path from
 * the scripted file dialog. The last test sends the list back through the Import command and
 * compares the decoded channels.
 */
#include <cstring>

#include "exchange/exchange_commands.h"
#include "exchange_fixture.h"
#include "model/channel_record.h"
#include "model/image_map.h"
#include "platform/stand_ins/faulty_file_system.h"

namespace {

// Unlike the common layout, this list has no channel number, so the place of a channel is lost in
// the file and an import numbers the lines anew.
constexpr const char* kHeader =
    "\"RX Frequency\",\"TX Frequency\",\"Offset\",\"Tone\",\"Skip\",\"Enc Frequency\","
    "\"Dec Frequency\",\"Comment\"\r\n";

class ExportTest : public ExchangeTest {
  protected:
    // Only RadioBuffer is cleared, which is enough because the export refreshes its working copy
    // from it.
    ExportTest() {
        for (int index = 0; index < layout::kChannelCount; ++index)
            radio->SetChannelUsed(data.RadioBuffer, index, 0);
    }
    std::string Export() {
        const std::string path = PathOf("out.csv");
        EXPECT_EQ(radio->ExportChannels(path), 1);
        return ReadFile(path);
    }
};

// An empty radio is no failure: Export still expects the result 1 and a file.
TEST_F(ExportTest, WithoutProgrammedChannelsOnlyTheHeaderIsWritten) {
    EXPECT_EQ(Export(), kHeader);
}

// The channels are programmed in RadioBuffer only, as a merge or a DOS radio file leaves them:
// the export brings its working copy up to date first.
TEST_F(ExportTest, ChannelLinesInChannelOrderWithCrLf) {
    Program(0, "14 65 20 00 06 00 08 40", "Home");
    Program(3, "44 60 00 00 50 00 08 43");
    Program(4, "14 65 15 00 06 00 0c 66", "a \"quoted\", comma");  // plus, encode, skipped
    Program(5, "14 70 00 00 06 00 0c 4c");                         // encode and decode
    Program(155, "44 00 00 00 50 00 08 40");                       // scan edge 3B
    radio->SetDecodeTone(5, 12);
    // The copy must come before the next statement, which it would otherwise overwrite for channel
    // 4.
    std::memcpy(ImageOf(data.RadioBuffer) + layout::kDecodeToneTable,
                ImageOf(data.TransferBuffer) + layout::kDecodeToneTable, layout::kChannelCount);
    ImageOf(data.RadioBuffer)[layout::kDecodeToneTable + 3] = 200;  // no tone of the table
    // The transmit frequency is worked out from the offset: 446.000 - 5.000 = 441.000, and
    // 146.5125 + 0.600 is cut to 147.112. The index outside the tone table leaves the Dec
    // Frequency of channel 4 empty. E, ED and an empty Tone field stand for encode, encode with
    // decode, and none.
    EXPECT_EQ(Export(), std::string(kHeader) +
                            "\"146.520\",\"146.520\",\"\",\"\",\"\",\"88.5\",\"88.5\",\"Home\"\r\n"
                            "\"446.000\",\"441.000\",\"-\",\"\",\"\",\"88.5\",\"\",\"\"\r\n"
                            "\"146.512\",\"147.112\",\"+\",\"E\",\"Skip\",\"100.0\",\"88.5\","
                            "\"a \"\"quoted\"\", comma\"\r\n"
                            "\"147.000\",\"147.000\",\"\",\"ED\",\"\",\"100.0\",\"100.0\",\"\"\r\n"
                            "\"440.000\",\"440.000\",\"\",\"\",\"\",\"88.5\",\"88.5\",\"\"\r\n");
}

TEST_F(ExportTest, AFileThatCannotBeWrittenIsReported) {
    EXPECT_EQ(radio->ExportChannels(PathOf("missing/out.csv")), 0);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "Cannot create file:\n" + PathOf("missing/out.csv"));
    EXPECT_EQ(ui.messages[0].caption, "KV-640 Programmer");
    EXPECT_EQ(ui.messages[0].icon, platform::Icon::Stop);

    WriteFile("old.csv", "old");
    {
        platform::FaultyFileSystem faults;
        // Too little room even for the header line. The failed export must leave the old contents
        // in place and not an empty or partial file.
        faults.diskSpace = 10;
        EXPECT_EQ(radio->ExportChannels(PathOf("old.csv")), 0);
    }
    // Uses back() because the message of the first failure is still in the list.
    EXPECT_EQ(ui.messages.back().text, "Cannot write file:\n" + PathOf("old.csv"));
    EXPECT_EQ(ReadFile(PathOf("old.csv")), "old");
}

TEST_F(ExportTest, TheCommandAsksForACsvFileAndWritesOnlyWhenOneIsChosen) {
    radio->file.dataDir = dir.string();
    radio->file.fileTitle = "mine.kvf";
    // No file choice has been queued, so the dialog counts as cancelled; the folder must still be
    // empty afterwards.
    ChooseExportFile(*radio);
    ASSERT_EQ(ui.fileDialogs.size(), 1u);
    const platform::FileDialogRequest& request = ui.fileDialogs[0];
    EXPECT_EQ(request.kind, platform::FileDialogRequest::Save);
    EXPECT_EQ(request.caption, "Export Radio File");
    ASSERT_EQ(request.filters.size(), 4u);
    EXPECT_EQ(request.filters[0].description, "Comma delimited (*.csv)");
    EXPECT_EQ(request.filters[1].description, "Channel list, common layout (*.csv)");
    EXPECT_EQ(request.filters[2].description, "Band map picture (*.svg)");
    EXPECT_EQ(request.filters[3].description, "Band map picture (*.png)");
    EXPECT_EQ(request.filterIndex, 1);
    // The suggested name is the title of the radio file with its extension replaced: mine.kvf
    // gives mine.csv.
    EXPECT_EQ(request.fileName, "mine.csv");
    EXPECT_EQ(request.initialDirectory, dir.string());
    EXPECT_EQ(request.defaultExtension, "csv");
    EXPECT_TRUE(request.promptOverwrite);
    EXPECT_TRUE(std::filesystem::is_empty(dir));

    ui.chooseFileAs(Choice("list.csv"));
    ChooseExportFile(*radio);
    EXPECT_EQ(ReadFile(PathOf("list.csv")), kHeader);
}

// Enter on a pattern in the name field writes no file of that name: the dialog comes again, for
// the list and for the common layout alike, until a name or Cancel.
TEST_F(ExportTest, ANameWithAWildcardIsNeverWritten) {
    radio->file.dataDir = dir.string();
    for (const int filter : {1, 2}) {
        SCOPED_TRACE(filter);
        // Clears the requests of the previous filter, so the counts below start from 0 in both
        // rounds.
        ui.fileDialogs.clear();
        ui.chooseFileAs(platform::ChosenFile(PathOf("*.csv"), filter));
        ui.chooseFileAs(platform::ChosenFile(PathOf("list?.csv"), filter));
        ui.chooseFileAs(platform::ChosenFile(PathOf("list.csv"), filter));
        ChooseExportFile(*radio);
        EXPECT_EQ(ui.fileDialogs.size(), 3u);
        // No file title is set in this test, so the suggestion falls back to NONAME, and the
        // rejected pattern is not offered again.
        EXPECT_EQ(ui.fileDialogs.back().fileName, "NONAME.csv");
        EXPECT_FALSE(ReadFile(PathOf("list.csv")).empty());
        ui.chooseFileAs(platform::ChosenFile(PathOf("*.csv"), filter));
        ChooseExportFile(*radio);  // the dialog comes again, and is cancelled
        // Three dialogs came before; the pattern opens a fourth and its rejection a fifth, which
        // finds no queued choice.
        EXPECT_EQ(ui.fileDialogs.size(), 5u);
        // Removes the one file that was rightly written, so the folder is empty unless a pattern
        // reached the file system.
        std::filesystem::remove(PathOf("list.csv"));
        EXPECT_TRUE(std::filesystem::is_empty(dir));
    }
}

// What an exported channel keeps when it is imported again.
struct Kept {
    DecodedChannel c;
    bool skip;
    std::string comment;
};

// The source channels have gaps and differ in duplex, offset, tone kind, skip and comment. The
// comments contain commas and quotes, which must survive the quoting of the list.
TEST_F(ExportTest, ExportedChannelsImportAsTheyWere) {
    Program(0, "14 65 20 00 06 00 08 40", "Home, the shack");
    Program(2, "44 60 00 00 50 00 12 43", "Newington, CT");
    Program(9, "14 65 15 00 06 00 0c 66");  // 12.5 kHz raster, plus, encode, skipped
    Program(10, "14 70 00 00 06 00 1c 4c", "tone squelch");
    Program(11, "14 50 00 00 16 00 31 43", "minus 1.6 MHz");
    Program(12, "36 00 00 00 00 00 08 40", "");
    Program(13, "86 00 00 00 00 00 08 40", "the \"cell\" band, \"");
    Program(40, "12 00 00 00 06 00 08 00", "air band");  // AM
    // The decode tone follows the index, so channels differ in it and a mix-up between lines would
    // show.
    for (int index : {0, 2, 9, 10, 11, 12, 13, 40}) radio->SetDecodeTone(index, index % 50);
    std::memcpy(ImageOf(data.RadioBuffer) + layout::kDecodeToneTable,
                ImageOf(data.TransferBuffer) + layout::kDecodeToneTable, layout::kChannelCount);
    radio->SetChannelSkip(data.RadioBuffer, 9, 1);
    std::vector<Kept> before;
    // The decoding below reads TransferBuffer, while Program wrote to RadioBuffer.
    data.CopyRadioToTransfer();
    for (int index = 0; index < layout::kChannelCount; ++index)
        if (radio->IsChannelUsed(data.TransferBuffer, index))
            before.push_back(
                {DecodeChannel(*radio, radio->ChannelRecord(data.TransferBuffer, index), index),
                 radio->IsChannelSkipped(data.TransferBuffer, index) != 0,
                 ChannelCommentText(*radio, data.TransferBuffer, index)});
    ASSERT_EQ(radio->ExportChannels(PathOf("round.csv")), 1);

    radio->ResetData();
    for (int index = 0; index < layout::kChannelCount; ++index)
        radio->SetChannelUsed(data.RadioBuffer, index, 0);
    // The first line is declared a header, so it is not read as a channel, and the column
    // assignment is accepted as the dialog proposes it.
    Import("round.csv", true, TakeAllFrom(1));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "Stored 8 channels: 1-8.");
    for (std::size_t k = 0; k < before.size(); ++k) {
        const int index = static_cast<int>(k);
        // The lines were stored one after another from channel 1, so the entry at position k is
        // now at index k: the channel from index 40, last of eight, is at index 7. Decoded values
        // are compared, not record bytes.
        const DecodedChannel c =
            DecodeChannel(*radio, radio->ChannelRecord(data.TransferBuffer, index), index);
        const Kept& b = before[k];
        EXPECT_EQ(c.receive, b.c.receive) << k;
        EXPECT_EQ(c.duplex, b.c.duplex) << k;
        EXPECT_EQ(c.offset, b.c.offset) << k;
        EXPECT_EQ(c.encodeTone, b.c.encodeTone) << k;
        EXPECT_EQ(c.decodeTone, b.c.decodeTone) << k;
        EXPECT_EQ(c.toneMode, b.c.toneMode) << k;
        EXPECT_EQ(radio->IsChannelSkipped(data.RadioBuffer, index) != 0, b.skip) << k;
        EXPECT_EQ(ChannelCommentText(*radio, data.RadioBuffer, index), b.comment) << k;
    }
    // The channel behind the last one stays empty, so the import added no extra line.
    EXPECT_FALSE(radio->IsChannelUsed(data.RadioBuffer, static_cast<int>(before.size())));
}

}  // namespace
