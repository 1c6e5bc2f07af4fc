// The common channel-list layout: reading its lines, recognising its header, placing its lines by
// their Location, writing it, and a round trip through it.
#include "exchange/common_layout.h"

#include <algorithm>
#include <cstring>

#include "exchange/exchange_commands.h"
#include "exchange_fixture.h"
#include "model/channel_record.h"
#include "model/image_map.h"
#include "resources/dialogs.h"

namespace {

// The column names in the order the export writes them, ended by CR LF. The export test puts its
// expected lines behind this text, so names and order are checked byte for byte.
constexpr const char* kHeader =
    "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,Mode,"
    "TStep,Skip,Comment\r\n";

// Starts from two buffers without a programmed channel, so a channel found in use later was put
// there by the test or by the import it ran. ImportCommon plays the dialogs and fills listed;
// Stored reads the result back.
class CommonLayoutTest : public ExchangeTest {
  protected:
    CommonLayoutTest() {
        for (int index = 0; index < layout::kChannelCount; ++index)
            for (std::uint8_t* block : {data.RadioBuffer, data.TransferBuffer})
                radio->SetChannelUsed(block, index, 0);
    }
    // The whole Import command on a file, the header box left as it is: every listed line is
    // selected and placed from channel start.
    void ImportCommon(const std::string& name, int start = 1) {
        // The file choice and both dialog scripts have to be in place before RunImport, which
        // opens the dialogs.
        ui.chooseFileAs(Choice(name));
        ui.whenShown("DlgImport", [this](HeadlessDialog& d) {
            ui.click(d, IdcImportBrowse);
            ui.click(d, platform::IDOK);
        });
        ui.whenShown("DlgSelectList", [this, start](HeadlessDialog& d) {
            // The start channel is typed before the lines are selected and read, so the collected
            // text already shows where a line goes, such as 20 for a line without a Location when
            // start is 20.
            ui.type(d, IdcStartingMemory, std::to_string(start));
            ui.click(d, IdcSelectAll);
            for (int line = 0; line < d.itemCount(IdcImportLines); ++line)
                listed.push_back(d.itemText(IdcImportLines, line));
            ui.click(d, platform::IDOK);
        });
        RunImport(*radio, exchange.import);
    }
    // index counts from 0, so channel 5 is Stored(4). This reads RadioBuffer, while RecordOf of
    // the base fixture reads TransferBuffer.
    std::string Stored(int index) { return Hex(radio->ChannelRecord(data.RadioBuffer, index), 8); }
    // The list lines in file order. ImportCommon appends without clearing, so a second import in
    // the same test would add its lines behind the first.
    std::vector<std::string> listed;
};

// One line of the layout and the entry it must give. For a refused line the numbers are zero
// fillers that are not compared.
struct LineCase {
    const char* fields;  // Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,Mode
    int duplex;
    // Whole kilohertz, with a meaning that follows duplex: the offset for plus and minus (5.000000
    // gives 5000), the transmit frequency for split (146.612500 gives 146612, the half dropped). A
    // simplex line gives its offset, or its own receive frequency when the offset is zero
    // (146520).
    std::uint32_t second;
    int toneMode;
    // Tones are in tenths of a hertz, 88.5 being 885. With TSQL both come from cToneFreq, so the
    // pair 88.5,123.0 gives 1230 twice; in the other accepted cases encode comes from rToneFreq
    // and decode from cToneFreq.
    std::uint16_t encode;
    std::uint16_t decode;
    // FM and NFM both give ModulationFm; an empty Mode gives ModulationByBand.
    int modulation;
    const char* refusal;
};

TEST_F(CommonLayoutTest, EachDuplexAndToneKindReadsIntoTheEntry) {
    // A tone is refused for the field its kind uses: Tone with 123.4 in rToneFreq fails, and TSQL
    // with an empty cToneFreq has no tone although rToneFreq is filled. A split is judged by the
    // distance between its frequencies: 446.520 - 146.520 = 300.000 MHz is too far.
    const LineCase cases[] = {
        // No offset on a simplex line asks for the band's standard one.
        {"146.520000,,0.000000,,88.5,88.5,FM", ImportSimplex, 146520, ImportToneNone, 885, 885,
         ModulationFm, ""},
        {"146.520000,,0.600000,,67.0,71.9,", ImportSimplex, 600, ImportToneNone, 670, 719,
         ModulationByBand, ""},
        {"147.000000,+,0.600000,Tone,100.0,88.5,NFM", ImportPlus, 600, ImportToneEncode, 1000, 885,
         ModulationFm, ""},
        {"446.000000,-,5.000000,TSQL,88.5,123.0,FM", ImportMinus, 5000, ImportToneSquelch, 1230,
         1230, ModulationFm, ""},
        {"146.012500,split,146.612500,tone,88.5,88.5,FM", ImportSplit, 146612, ImportToneEncode,
         885, 885, ModulationFm, ""},
        {"121.500000,,0.000000,,88.5,88.5,AM", ImportSimplex, 121500, ImportToneNone, 885, 885,
         ModulationAm, ""},
        {"146.520000,off,0.000000,,88.5,88.5,FM", 0, 0, 0, 0, 0, 0,
         "transmit off is not supported by the radio"},
        {"146.520000,,0.000000,DTCS,88.5,88.5,FM", 0, 0, 0, 0, 0, 0,
         "DTCS is not supported by the radio"},
        {"146.520000,,0.000000,Cross,88.5,88.5,FM", 0, 0, 0, 0, 0, 0,
         "Cross is not supported by the radio"},
        {"146.520000,,0.000000,Tone,123.4,88.5,FM", 0, 0, 0, 0, 0, 0,
         "123.4 Hz is not a tone of the radio"},
        {"146.520000,,0.000000,TSQL,88.5,,FM", 0, 0, 0, 0, 0, 0, "no tone is given"},
        {"146.520000,,0.000000,,88.5,88.5,AM", 0, 0, 0, 0, 0, 0,
         "AM is not possible on 146.520 MHz"},
        {"146.520000,,0.000000,,88.5,88.5,USB", 0, 0, 0, 0, 0, 0,
         "mode USB is not supported by the radio"},
        {"146.520000,+,70.000000,,88.5,88.5,FM", 0, 0, 0, 0, 0, 0,
         "an offset of 70.000 MHz is not possible"},
        {"146.520000,split,446.520000,,88.5,88.5,FM", 0, 0, 0, 0, 0, 0,
         "an offset of 300.000 MHz is not possible"},
        {"146.520000,x,0.000000,,88.5,88.5,FM", 0, 0, 0, 0, 0, 0, "duplex \"x\" is not understood"},
    };
    // The columns are mapped once, in the order of the case strings. Location and Name may be
    // absent and the header is still recognised without forcing.
    const auto columns =
        MapCommonLayoutHeader("Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,Mode", {}, false);
    ASSERT_TRUE(columns);
    for (const LineCase& c : cases) {
        const ImportEntry e = BuildCommonLayoutEntry(*radio, c.fields, {}, *columns);
        EXPECT_EQ(e.refusal, c.refusal) << c.fields;
        if (*c.refusal) continue;
        EXPECT_EQ(e.duplex, c.duplex) << c.fields;
        EXPECT_EQ(e.secondFrequency, c.second) << c.fields;
        EXPECT_EQ(e.toneMode, c.toneMode) << c.fields;
        EXPECT_EQ(e.encodeTone, c.encode) << c.fields;
        EXPECT_EQ(e.decodeTone, c.decode) << c.fields;
        EXPECT_EQ(e.modulation, c.modulation) << c.fields;
    }
}

// Names match whatever their order, letter case or surrounding blanks, as comment and " Duplex "
// show. Not forced, a header without the tone columns is refused, which keeps the program's own
// list from being taken for this layout.
TEST_F(CommonLayoutTest, AHeaderIsRecognisedByTheColumnsThatMakeAChannel) {
    EXPECT_TRUE(MapCommonLayoutHeader(
        "comment,cToneFreq,Frequency, Duplex ,Offset,rToneFreq,Tone,Location", {}, false));
    EXPECT_FALSE(MapCommonLayoutHeader("Location,Name,Frequency,Duplex,Offset,Comment", {}, false));
    EXPECT_FALSE(MapCommonLayoutHeader("\"RX Frequency\",\"TX Frequency\",\"Offset\"", {}, false));
    // Forced, any column of the layout makes a header.
    EXPECT_TRUE(MapCommonLayoutHeader("Frequency,Comment", {}, true));
    // Forcing does not turn data into a header: no field here is a column name, so the result is
    // empty and the caller can tell that the first line is a channel.
    EXPECT_FALSE(MapCommonLayoutHeader("146.520000,,0.6", {}, true));
}

// The header in another order, and the header box not ticked: no columns to assign; each line
// goes to its Location, a line without one to the Starting Memory, and the lines the radio cannot
// hold are listed with their reason and left out although selected.
TEST_F(CommonLayoutTest, ImportPlacesTheLinesByLocationWithoutAssigningColumns) {
    WriteFile("list.csv",
              "Comment,Name,Location,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,Mode,Skip\r\n"
              "Repeater,W1AW,5,147.000000,+,0.600000,Tone,100.0,88.5,FM,S\r\n"
              "\"Hartford, CT\",K1ABCDEFG,7,446.000000,-,5.000000,TSQL,88.5,123.0,FM,\r\n"
              "no tone squelch here,DCS,8,146.520000,,0.000000,DTCS,88.5,88.5,FM,\r\n"
              "Tower,,,121.500000,,0.000000,,88.5,88.5,AM,\r\n"
              "out of band,,9,224.500000,,0.000000,,88.5,88.5,FM,\r\n"
              "half step,,2,146.012500,split,146.612500,,88.5,88.5,,\r\n");
    ImportCommon("list.csv", 20);
    ASSERT_EQ(ui.messages.size(), 1u);
    // The channels are reported in ascending order, although the file stores them as 5, 7, 20, 2.
    EXPECT_EQ(ui.messages[0].text,
              "Stored 4 channels: 2, 5, 7, 20.\nNot imported: 2 lines the radio cannot hold.");
    EXPECT_EQ(ui.shownDialogs, (std::vector<std::string>{"DlgImport", "DlgSelectList"}));
    // Every line is listed, each chosen one with the channel it goes to.
    ASSERT_EQ(listed.size(), 6u);
    EXPECT_EQ(listed[0].substr(0, 9), "5\t147.000");
    // A refused line has an empty channel field in front of its first tab and carries the reason
    // at its end.
    EXPECT_EQ(listed[2],
              "\t146.520\t \t88.5\tDCS\tnot imported: DTCS is not supported by the radio");
    EXPECT_EQ(listed[3].substr(0, 10), "20\t121.500");
    EXPECT_EQ(listed[5].substr(0, 9), "2\t146.012");

    EXPECT_EQ(Stored(4), "14 70 00 00 06 00 0c 66");  // plus, encode, skipped, FM
    EXPECT_EQ(ChannelCommentText(*radio, data.RadioBuffer, 4), "Repeater");
    EXPECT_EQ(ChannelNameText(data.RadioBuffer, 4), "W1AW");
    EXPECT_EQ(Stored(6), "44 60 00 00 50 00 12 4f");  // minus, tone squelch 123.0
    // The decode tone is held in a table apart from the record, as the same index as the record's
    // tone byte: 12 in hexadecimal is 18.
    EXPECT_EQ(radio->GetDecodeTone(6), 18);
    EXPECT_EQ(ChannelCommentText(*radio, data.RadioBuffer, 6), "Hartford, CT");
    EXPECT_EQ(ChannelNameText(data.RadioBuffer, 6), "K1ABCD");  // a name slot holds six characters
    // The DTCS line named Location 8. It was selected with the others, yet channel 8 must stay
    // empty.
    EXPECT_FALSE(radio->IsChannelUsed(data.RadioBuffer, 7));
    EXPECT_EQ(Stored(19), "12 15 00 00 06 00 08 00");  // no Location: the Starting Memory; AM
    // The split is stored as an offset: 146.6125 - 146.0125 = 0.600 MHz, upwards.
    EXPECT_EQ(Stored(1), "14 60 15 00 06 00 08 c2");   // split 146.6125: plus 600, half kHz
    // The sum is 0 when neither is in use: channel 9 belongs to the refused 224.5 MHz line, and
    // channel 21 would be filled if a second line had been placed from the Starting Memory.
    EXPECT_EQ(radio->IsChannelUsed(data.RadioBuffer, 8) + radio->IsChannelUsed(data.RadioBuffer, 20), 0);
}

// Adds a set of channels that differ in duplex, tone kind, modulation, name and comment, spread
// over the channel range with gaps, so an export that numbered its lines in sequence would show.
class CommonExportTest : public CommonLayoutTest {
  protected:
    CommonExportTest() {
        Program(0, "14 65 20 00 06 00 08 40", "Home, the shack");
        SetChannelName(data.RadioBuffer, 0, "HOME");
        Program(4, "14 60 15 00 06 00 0c e6");  // half kHz, plus, encode, skipped
        SetChannelName(data.RadioBuffer, 4, "A,B");
        Program(6, "44 60 00 00 50 00 12 4f");  // minus, tone squelch
        Program(40, "12 15 00 00 06 00 08 00", "air band");
        Program(155, "44 00 00 00 50 00 08 40");  // scan edge 3B
        radio->SetDecodeTone(6, 18);
        // Brings the decode tones from TransferBuffer to the channels that Program wrote into
        // RadioBuffer. It has to follow SetDecodeTone, and it replaces the table entries of all
        // channels, so a tone set directly in RadioBuffer must come later.
        std::memcpy(ImageOf(data.RadioBuffer) + layout::kDecodeToneTable,
                    ImageOf(data.TransferBuffer) + layout::kDecodeToneTable, layout::kChannelCount);
    }
};

TEST_F(CommonExportTest, ChannelsAreWrittenWithTheirLocationAndEveryColumn) {
    radio->SetChannelComment(data.RadioBuffer, 6, "say \"hi\"");
    // Filter 2, counted from 1, is the common layout in the save dialog; filter 1 would write the
    // program's own list.
    ui.chooseFileAs(platform::ChosenFile(PathOf("list.csv"), 2));
    ChooseExportFile(*radio);
    // Values the layout has no blank for are still written: a simplex line keeps its 0.600000
    // offset and 88.5 tones, and the DTCS columns are the same throughout. 146.0125 MHz gives a
    // step of 12.50 instead of 5.00. Scan edge 3B is written as Location 156, its index plus one.
    EXPECT_EQ(ReadFile(PathOf("list.csv")),
              std::string(kHeader) +
                  "1,HOME,146.520000,,0.600000,,88.5,88.5,023,NN,FM,5.00,,\"Home, the shack\"\r\n"
                  "5,\"A,B\",146.012500,+,0.600000,Tone,100.0,88.5,023,NN,FM,12.50,S,\r\n"
                  "7,,446.000000,-,5.000000,TSQL,123.0,123.0,023,NN,FM,5.00,,\"say \"\"hi\"\"\"\r\n"
                  "41,,121.500000,,0.600000,,88.5,88.5,023,NN,AM,5.00,,air band\r\n"
                  "156,,440.000000,,5.000000,,88.5,88.5,023,NN,FM,5.00,,\r\n");
}

// The missing folder is not created. The function returns 0 and shows the message itself, so a
// caller need not report again.
TEST_F(CommonExportTest, AFileThatCannotBeCreatedIsReported) {
    EXPECT_EQ(ExportCommonLayout(*radio, PathOf("missing/list.csv")), 0);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "Cannot create file:\n" + PathOf("missing/list.csv"));
}

// Every record byte, decode tone, name and comment comes back to the same channel.
TEST_F(CommonExportTest, ARoundTripKeepsEveryChannelWhereItWas) {
    Program(9, "14 65 20 00 12 00 1c 40", "simplex, own offset");  // tones kept while off
    SetChannelName(data.RadioBuffer, 9, "SIX CH");
    Program(12, "86 10 2a 00 00 00 08 40", "31 characters long, and a comm");
    Program(149, "36 00 00 00 00 00 08 00");  // AM at 360 MHz
    // Set directly, and different from the record's tone byte 1c (28), so the round trip has to
    // carry encode and decode tone separately even with tones off.
    ImageOf(data.RadioBuffer)[layout::kDecodeToneTable + 9] = 40;
    data.CopyRadioToTransfer();
    std::vector<int> used;
    for (int index = 0; index < layout::kChannelCount; ++index)
        if (radio->IsChannelUsed(data.RadioBuffer, index)) used.push_back(index);
    std::uint8_t before[layout::kBlockSize];
    // The snapshot is taken before ResetData, because RadioBuffer is both the source of the export
    // and the target of the import.
    std::memcpy(before, data.RadioBuffer, sizeof before);
    ASSERT_EQ(ExportCommonLayout(*radio, PathOf("round.csv")), 1);

    radio->ResetData();
    // Unmarks the channels after the reset, so those in use at the end can only come from the
    // file.
    for (int index = 0; index < layout::kChannelCount; ++index)
        radio->SetChannelUsed(data.RadioBuffer, index, 0);
    ImportCommon("round.csv", 1);
    ASSERT_EQ(ui.messages.size(), 1u);
    // Start 1 has no effect here since each line has a Location. The message names channel 156 as
    // 3B.
    EXPECT_EQ(ui.messages[0].text, "Stored 8 channels: 1, 5, 7, 10, 13, 41, 150, 3B.");
    for (int index = 0; index < layout::kChannelCount; ++index) {
        const bool wasUsed = std::ranges::find(used, index) != used.end();
        // Unused channels are checked too, which catches a line stored in the wrong place; their
        // record bytes are not compared.
        EXPECT_EQ(radio->IsChannelUsed(data.RadioBuffer, index) != 0, wasUsed) << index;
        if (!wasUsed) continue;
        EXPECT_EQ(Stored(index), Hex(radio->ChannelRecord(before, index), 8)) << index;
        EXPECT_EQ(ImageOf(data.RadioBuffer)[layout::kDecodeToneTable + index],
                  ImageOf(before)[layout::kDecodeToneTable + index])
            << index;
        EXPECT_EQ(ChannelNameText(data.RadioBuffer, index), ChannelNameText(before, index)) << index;
        EXPECT_EQ(ChannelCommentText(*radio, data.RadioBuffer, index),
                  ChannelCommentText(*radio, before, index))
            << index;
    }
}

}  // namespace
