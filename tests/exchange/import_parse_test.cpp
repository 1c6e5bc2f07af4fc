/*
 * Checks how the text of an import file becomes channel entries, without any dialog. ImportFile
 * hands out lines, NextImportField splits a line at its separators, and BuildImportEntry gives
 * each field to the reader of the definition that fieldMap assigns to its column. The map comes
 * from a header line or, in the fixture tests, from Map(), which has to be called before Read()
 * because Read() takes the map from exchange.import. Frequencies are in kHz and tones in tenths of
 * a hertz. Most tests are tables that print the input of a failing row.
 */
#include <string>
#include <vector>

#include "exchange_fixture.h"

namespace {

// The cursor keeps the place in the line, and each call gives the next field until none is left.
// Fields are copied into strings at once, so the result does not depend on how long a view stays
// valid.
std::vector<std::string> Split(const std::string& line, char field = ',', char text = '"') {
    ImportLineCursor cursor(line, {field, text});
    std::vector<std::string> fields;
    for (std::string_view f; NextImportField(cursor, f);) fields.emplace_back(f);
    return fields;
}

using Fields = std::vector<std::string>;

// Empty fields count at the start and in the middle of a line, but a separator at the very end
// adds none: ",a" has two fields and so has "x,y,".
TEST(ImportSplitter, SplitsFieldsAndKeepsSeparatorsInsideEnclosedText) {
    struct Case {
        std::string line;
        Fields fields;
    } cases[] = {
        {"a,\"b,c\",d", {"a", "b,c", "d"}},
        {"ab\"c,d\"e,f", {"abc,de", "f"}},
        {"x,,y", {"x", "", "y"}},
        {"x,y,", {"x", "y"}},
        {",a", {"", "a"}},
        {"", {}},
        {"a,\"\"b", {"a", "b"}},
        {"\"x\"y,\"z\"", {"xy", "z"}},             // text after the closing separator
        {"\"a\"\"b\",\"\",c", {"a\"b", "", "c"}},  // a doubled separator, an empty pair
        {"\"say \"\"hi\"\" now\",x", {"say \"hi\" now", "x"}},
        {"\"\"\"hi\"\"\"", {"\"hi\""}},    // doubled at the text's start and end
        {"a,\"b\"\"", {"a", "b\""}},       // a doubled one, then never closed
        {"ab\"\"c,d", {"abc", "d"}},       // outside enclosed text: an empty pair
        {"a,\"b,c\n", {"a", "b,c"}},       // never closed: the rest of the line
        {"\"Comment\"\r\n", {"Comment"}},  // CR LF belongs to no field
        {"x,y\r", {"x", "y"}},
        {"a,b\r,c", {"a", "b\r", "c"}},  // only a CR at the line end is the line end
    };
    // In the second row the text separator opens in the middle of a field. The comma after "c" is
    // kept, the next separator closes the text, and "e" still belongs to the field: abc,de. A
    // doubled separator stands for one character inside enclosed text, but outside it is an empty
    // pair that adds nothing.
    for (const Case& c : cases) EXPECT_EQ(Split(c.line), c.fields) << c.line;
}

TEST(ImportSplitter, EqualSeparatorsMakeEachLineOneFieldAndAnEmptyOneSplitsNothing) {
    // The text separator wins when both are the same character: the quotes are dropped and split
    // nothing.
    EXPECT_EQ(Split("a\"b\"c", '"', '"'), (Fields{"abc"}));
    EXPECT_EQ(Split("a,b", '\0'), (Fields{"a,b"}));
}

TEST(ImportSplitter, EachLineStartsAfreshWhateverTheLineBefore) {
    // The first line leaves its enclosed text open. If that state outlived the line, the comma in
    // "g,h" would not split.
    EXPECT_EQ(Split("a,\"b,c,d,e,f"), (Fields{"a", "b,c,d,e,f"}));
    EXPECT_EQ(Split("g,h"), (Fields{"g", "h"}));
    // Fields far longer than any name or comment slot come out whole. Cutting to length is left to
    // the entry.
    const std::string longLine(1000, 'x');
    EXPECT_EQ(Split(longLine + "," + longLine), (Fields{longLine, longLine}));
}

// In the last row " Comment" is not recognised because of its leading blank, so its entry stays 0.
// Both "Name" and "NAME" match, and the later column, 5, is the one kept.
TEST(ImportHeader, AssignsColumnsByNameAndAlternateNameInAnyCaseButUntrimmed) {
    struct Case {
        std::string header;
        ImportFieldMap map;
    } cases[] = {
        {"\"RX Frequency\",\"TX Frequency\",\"Offset\",\"Tone\",\"Skip\",\"Enc Frequency\","
         "\"Dec Frequency\",\"Comment\"\r\n",
         {1, 2, 3, 4, 5, 0, 6, 7, 0, 8}},
        {"Output Frequency,Input Frequency,Call Sign,Location,CTCSS Tones,Power",
         {1, 2, 0, 0, 0, 6, 5, 0, 3, 4}},
        {"rx frequency, Comment,,Name,NAME", {1, 0, 0, 0, 0, 0, 0, 0, 5, 0}},
    };
    for (const Case& c : cases) {
        ImportFieldMap map{};
        // The empty braces ask for the default separators, comma and double quote.
        AssignColumnsFromHeader(c.header, {}, map);
        EXPECT_EQ(map, c.map) << c.header;
    }
}

TEST(ImportDefinitions, AreNamedByTheirButtonsWithOrWithoutTheAmpersand) {
    EXPECT_EQ(ImportDefinitionNamed("Rcv Freq"), DefRcvFreq);
    // The ampersand that marks the access key in a button's label is ignored wherever it stands,
    // and so is case.
    EXPECT_EQ(ImportDefinitionNamed("co&mment"), DefComment);
    EXPECT_EQ(ImportDefinitionNamed("Tx Power"), DefTxPower);
    // A part of a label is no match, and -1 says that no definition has this name. It cannot be 0,
    // which is a definition's number.
    EXPECT_EQ(ImportDefinitionNamed("Frequency"), -1);
}

class ImportParseTest : public ExchangeTest {
  protected:
    // The line read by the separators and the map of the import settings.
    ImportEntry Read(const std::string& line) const {
        // Uses the separators of the settings as well as their map, as an import does.
        return BuildImportEntry(line, {exchange.import.separators(), exchange.import.fieldMap});
    }
};

// A number without a unit is MHz up to 9999 and kHz from 10000 on, so "9999" gives 9999000 and
// "10000" gives 10000. A unit decides for itself: "600 kHz" is 600. Parts of a kHz are cut off, so
// "12.5 kHz" is 12, and text that is no usable frequency gives 0, as do negative and overflowing
// numbers.
TEST_F(ImportParseTest, FrequenciesReadInMegahertzOrKilohertz) {
    const std::pair<const char*, std::uint32_t> cases[] = {
        {"146.52", 146520},
        {"146.520 MHz", 146520},
        {"446", 446000},
        {"146520", 146520},
        {"9999", 9999000},
        {"10000", 10000},
        {"600 kHz", 600},
        {"0.6", 600},
        {"12.5 kHz", 12},
        {"146.5201", 146520},
        {"-5", 0},
        {"", 0},
        {" 147.6 ", 147600},
        {"146.-5", 0},
        {"99999999999999999", 0},
    };
    for (const auto& [text, khz] : cases) EXPECT_EQ(ParseImportFrequency(text), khz) << text;
}

// Text before the digits is skipped, as in "Tone 71.9". Whole hertz are multiplied by ten, "88"
// giving 880, and decimals after the first are dropped, so "254.15" gives 2541. The result must
// fit 16 bits: 65535 is kept and 65536 gives 0.
TEST(ImportTones, ReadHertzWithOrWithoutTheDecimal) {
    const std::pair<const char*, int> cases[] = {
        {"88.5", 885},       {"88.5 Hz", 885}, {"88", 880},
        {"100", 1000},       {"100.0", 1000},  {"67.0", 670},
        {"Tone 71.9", 719},  {"254.1", 2541},  {"", 0},
        {"1.0.0", 100},      {"65535", 65535}, {"65536", 0},
        {"123456789012", 0}, {"88.50", 885},   {"100.0000", 1000},
        {"254.15", 2541},
    };
    for (const auto& [text, tenths] : cases) EXPECT_EQ(ImportToneNumber(text), tenths) << text;
}

// Just the first character is looked at, so a leading blank hides the marker in " +". The digits 1
// to 3 are codes too, which is why the transmit column needs a way to tell the marker "1" from a
// frequency such as 147.600.
TEST(ImportDuplex, MarkersAreReadFromTheFirstCharacter) {
    const std::pair<const char*, int> cases[] = {
        {"+", ImportPlus},      {"2", ImportPlus},   {"P", ImportPlus},
        {"plus", ImportPlus},   {"-", ImportMinus},  {"1", ImportMinus},
        {"Minus", ImportMinus}, {"3", ImportSplit},  {"s", ImportSplit},
        {"\xb1", ImportSplit},  {"", ImportSimplex}, {"0.600", ImportSimplex},
        {" +", ImportSimplex},
    };
    for (const auto& [text, code] : cases) EXPECT_EQ(DuplexMarkerCode(text), code) << text;
}

TEST_F(ImportParseTest, ALineWithoutDefinitionsGivesHighPowerAndTheDefaultOffset) {
    // No column is assigned, so even a good frequency in the line is ignored and the entry shows
    // its defaults.
    const ImportEntry e = Read("146.52,147.12,Home");
    EXPECT_EQ(e.rxFrequency, 0u);
    EXPECT_EQ(e.secondFrequency, 600u);
    EXPECT_EQ(e.duplex, ImportSimplex);
    EXPECT_EQ(e.power, PowerHigh);
    EXPECT_EQ(e.toneMode, ImportToneNone);
    EXPECT_EQ(e.name, "");
}

TEST_F(ImportParseTest, TheTransmitFrequencyGivesDirectionAndOffset) {
    Map({{DefRcvFreq, 1}, {DefTxFreq, 2}, {DefOffset, 3}});
    struct Case {
        const char* line;
        int duplex;
        std::uint32_t second;
    } cases[] = {
        {"442.000,447.000", ImportPlus, 5000},
        {"446.000,441.000", ImportMinus, 5000},
        {"446.000,446.500", ImportPlus, 500},
        {"147.000,147.600", ImportPlus, 600},  // a 2 m repeater, not a marker "1"
        {"146.940,146.340", ImportMinus, 600},
        {"224.500,222.900", ImportMinus, 1600},
        {"146.520", ImportSimplex, 600},
        {"146.520,,-", ImportMinus, 600},
        {"146.520,,0.600", ImportSimplex, 600},
        {"446.000", ImportSimplex, 5000},
        {"146.520,146.520,+", ImportPlus, 146520},  // equal: the standard offset is asked for
        {"146.520,-", ImportMinus, 600},
        {"146.520,1", ImportMinus, 600},
        {"146.520,S", ImportSplit, 600},
    };
    for (const Case& c : cases) {
        const ImportEntry e = Read(c.line);
        EXPECT_EQ(e.duplex, c.duplex) << c.line;
        EXPECT_EQ(e.secondFrequency, c.second) << c.line;
    }
}

// Without a CTCSS Enable column the mode follows from the tones: an encode tone gives encode, a
// decode tone alone gives squelch. With the column its value decides, so "E" gives encode although
// both tones are there, and an empty value turns the tone off while its number is still read.
TEST_F(ImportParseTest, TonesAndTheirModes) {
    struct Case {
        bool toneColumn;  // the line has a CTCSS Enable column
        const char* line;
        int mode;
        int encode;
        int decode;
    } cases[] = {
        {false, "146.52,,100", ImportToneEncode, 1000, 0},
        {false, "146.52,,100.5", ImportToneEncode, 1005, 0},
        {false, "146.52,,,100.0", ImportToneSquelch, 0, 1000},
        {true, "146.52,ED,88.5,88.5", ImportToneSquelch, 885, 885},
        {true, "146.52,E,88.5,88.5", ImportToneEncode, 885, 885},
        {true, "146.52,,88.5", ImportToneNone, 885, 0},
        {true, "146.52,ed,88.5", ImportToneNone, 885, 0},
        {true, "146.52,2,88.5", ImportToneSquelch, 885, 0},
        {true, "146.52,DCS,88.5", ImportToneNone, 885, 0},
    };
    for (const Case& c : cases) {
        // Set anew for every row, since the rows differ in whether column 2 has a meaning. A 0
        // leaves the definition without a column, and the second field of the line is then passed
        // over.
        Map({{DefRcvFreq, 1},
             {DefCtcssEnable, c.toneColumn ? 2 : 0},
             {DefEncFreq, 3},
             {DefDecFreq, 4}});
        const ImportEntry e = Read(c.line);
        EXPECT_EQ(e.toneMode, c.mode) << c.line;
        EXPECT_EQ(e.encodeTone, c.encode) << c.line;
        EXPECT_EQ(e.decodeTone, c.decode) << c.line;
    }
}

TEST_F(ImportParseTest, NamesCommentsPowerAndSkip) {
    Map({{DefName, 1}, {DefComment, 2}, {DefTxPower, 3}, {DefSkip, 4}});
    const ImportEntry e =
        Read("W1AW-REPTR12,\"Newington, CT: forty characters of comment\",Low,Skip");
    // Six characters are kept. The comment is cut as well, to 31 characters here, and its comma
    // does not split it because the field is enclosed.
    EXPECT_EQ(e.name, "W1AW-R");  // what the name slot holds
    EXPECT_EQ(e.comment, "Newington, CT: forty characters");
    EXPECT_EQ(e.power, PowerLow);
    EXPECT_EQ(e.skip, 1);
    EXPECT_EQ(Read(",,medium,no").power, PowerMid);
    EXPECT_EQ(Read(",,medium,no").skip, 0);
    // An unknown power is read as high, the same value as for a line without a power column.
    EXPECT_EQ(Read(",,X").power, PowerHigh);
}

TEST_F(ImportParseTest, LaterColumnsOverrideEarlierOnes) {
    // Fields are applied in the order of the line and not in the order of the definitions: the "-"
    // in column 1 gives minus, then the "+" in column 2 changes it to plus.
    Map({{DefOffset, 1}, {DefTxFreq, 2}, {DefRcvFreq, 3}});
    const ImportEntry e = Read("-,+,146.52");
    EXPECT_EQ(e.duplex, ImportPlus);
}

}  // namespace

namespace {

class ImportFileTest : public ExchangeTest {};

TEST_F(ImportFileTest, LinesAreReadWholeHoweverLongAndHoweverMany) {
    const std::string longLine = "146.520," + std::string(1000, 'x');
    WriteFile("many.csv", longLine + "\r\n" + std::string(70000, '\n') + "last");
    ImportFile file;
    ASSERT_TRUE(file.open(PathOf("many.csv"), false).empty());
    // The long line, 70000 blank lines and "last", which counts without a line end of its own.
    // Counting does not move the reading place, as the next read still gives the first line.
    EXPECT_EQ(file.countLines(), 70002u);
    std::string_view line;
    ASSERT_TRUE(file.readLine(line));
    EXPECT_EQ(line, longLine);
    std::size_t read = 1;
    while (file.readLine(line)) ++read;
    EXPECT_EQ(read, 70002u);
    // The read that finds no more lines leaves the view on the last one.
    EXPECT_EQ(line, "last");
    // Going back to the start lets the same open file be read again, without a second open().
    file.rewind();
    ASSERT_TRUE(file.readLine(line));
    EXPECT_EQ(line.size(), longLine.size());
}

TEST_F(ImportFileTest, ANulByteEndsTheTextOfItsLine) {
    // The length of 20 bytes is needed because of the NUL, at which the string would otherwise
    // end. On reading, "b,c" is dropped with the rest of its line, and the next line is not
    // affected.
    WriteFile("nul.csv", std::string("146.52,a\0b,c\n146.53\n", 20));
    ImportFile file;
    ASSERT_TRUE(file.open(PathOf("nul.csv"), false).empty());
    std::string_view line;
    ASSERT_TRUE(file.readLine(line));
    EXPECT_EQ(line, "146.52,a");
    ASSERT_TRUE(file.readLine(line));
    EXPECT_EQ(line, "146.53");
}

}  // namespace

namespace {

class ImportReadersTest : public ExchangeTest {
  protected:
    // Takes the separators as an argument, so that a test can change them without touching the
    // settings. The map still comes from there.
    ImportEntry Read(const std::string& line, ImportSeparators separators = {}) const {
        return BuildImportEntry(line, {separators, exchange.import.fieldMap});
    }
};

// The digits after the point are a fraction of a MHz whatever follows them; what follows is a
// unit, a shift or a mode, or the line's reason for not being imported.
TEST_F(ImportReadersTest, AFrequencysFractionIsDecimalAndWhatFollowsIsReadOrGivenAsTheReason) {
    // A shift right after the number sets the direction and makes the second frequency equal to
    // the receive frequency, which asks for the standard offset: "145.25-" gives 145250 twice. A
    // mode such as FM sets the modulation. Anything else, such as "e3" or "abc", sets the
    // frequency to 0 and puts the whole field into the refusal.
    Map({{DefRcvFreq, 1}});
    struct Case {
        const char* line;
        std::uint32_t rx;
        int duplex;
        std::uint32_t second;
        int modulation;
        const char* refusal;
    } cases[] = {
        {"145.25-", 145250, ImportMinus, 145250, ModulationByBand, ""},  // the standard offset
        {"146.94-", 146940, ImportMinus, 146940, ModulationByBand, ""},
        {"145.230 +", 145230, ImportPlus, 145230, ModulationByBand, ""},
        {"146.5\t", 146500, ImportSimplex, 600, ModulationByBand, ""},
        {"146.52 FM", 146520, ImportSimplex, 600, ModulationFm, ""},
        {"146.520 MHz NFM", 146520, ImportSimplex, 600, ModulationFm, ""},
        {"118.1 am", 118100, ImportSimplex, 600, ModulationAm, ""},
        {"145.5e3", 0, ImportSimplex, 600, ModulationByBand,
         "the receive frequency \"145.5e3\" is not understood"},
        {"146.52 abc", 0, ImportSimplex, 600, ModulationByBand,
         "the receive frequency \"146.52 abc\" is not understood"},
    };
    for (const Case& c : cases) {
        const ImportEntry e = Read(c.line);
        EXPECT_EQ(e.rxFrequency, c.rx) << c.line;
        EXPECT_EQ(e.duplex, c.duplex) << c.line;
        EXPECT_EQ(e.secondFrequency, c.second) << c.line;
        EXPECT_EQ(e.modulation, c.modulation) << c.line;
        EXPECT_EQ(e.refusal, c.refusal) << c.line;
    }
}

TEST_F(ImportReadersTest, AShiftAfterTheFrequencyGivesWayToTheColumnsThatSayOtherwise) {
    Map({{DefRcvFreq, 1}, {DefTxFreq, 2}, {DefOffset, 3}});
    // The difference 146.940 - 146.340 replaces the request for the standard offset that the "-"
    // had left.
    EXPECT_EQ(Read("146.940-,146.340").secondFrequency, 600u);  // the transmit frequency's offset
    EXPECT_EQ(Read("146.940-,,+").duplex, ImportPlus);
    // Empty columns say nothing, so the shift from the frequency field stands.
    EXPECT_EQ(Read("146.940-,,").duplex, ImportMinus);
}

TEST_F(ImportReadersTest, ADecimalCommaIsReadWhenTheFieldSeparatorIsNoComma) {
    Map({{DefRcvFreq, 1}, {DefTxFreq, 2}, {DefEncFreq, 3}});
    // With ";" between the fields a comma can be a decimal point: "146,6700" is 146670 kHz and
    // "88,5" is 885.
    const ImportEntry e = Read("146,6700;146,0700;88,5", {';', '"'});
    EXPECT_EQ(e.rxFrequency, 146670u);
    EXPECT_EQ(e.duplex, ImportMinus);
    EXPECT_EQ(e.secondFrequency, 600u);
    EXPECT_EQ(e.encodeTone, 885);
    // Here the comma has already split the line, so the frequency field is just "146".
    EXPECT_EQ(Read("146,6700").rxFrequency, 146000u);  // a comma-separated file's own comma
}

// The letter codes are matched in capitals while the words are taken in any case: "ED" and "tsql"
// are both squelch, but "ed" is refused.
TEST_F(ImportReadersTest, CtcssEnableReadsTheRadiosCodesAndTheWordsPeopleWrite) {
    Map({{DefRcvFreq, 1}, {DefCtcssEnable, 2}, {DefEncFreq, 3}});
    const std::pair<const char*, int> enabled[] = {
        {"1", ImportToneEncode},     {"2", ImportToneSquelch},   {"E", ImportToneEncode},
        {"ED", ImportToneSquelch},   {"DCS", ImportToneNone},    {"0", ImportToneNone},
        {"", ImportToneNone},        {"Y", ImportToneEncode},    {"yes", ImportToneEncode},
        {"t", ImportToneEncode},     {"Tone", ImportToneEncode}, {"tsql", ImportToneSquelch},
        {"TSQL", ImportToneSquelch}, {"On", ImportToneEncode},   {"TRUE", ImportToneEncode},
        {"no", ImportToneNone},      {"Off", ImportToneNone},
    };
    for (const auto& [value, mode] : enabled) {
        const ImportEntry e = Read(std::string("146.52,") + value + ",88.5");
        EXPECT_EQ(e.toneMode, mode) << value;
        // A value that turns the tone off, such as "no" or an empty field, is an answer and not an
        // error, so it gives no refusal.
        EXPECT_EQ(e.refusal, "") << value;
    }
    // The entry quotes the value as it was written, so the user can find it in the file.
    for (const char* value : {"ed", "maybe", "?"}) {
        const ImportEntry e = Read(std::string("146.52,") + value + ",88.5");
        EXPECT_EQ(e.refusal, std::string("CTCSS Enable \"") + value + "\" is not understood");
    }
}

TEST(ImportHeader, ButtonLabelsAndTheGridsHeadingsNameTheirColumns) {
    ImportFieldMap map{};
    AssignColumnsFromHeader("Rcv Freq,tx freq,Tone Mode,Encode Tone,Decode Tone,Duplex,Name", {},
                            map);
    // "Tone Mode" fills the CTCSS Enable entry and "Duplex" the Offset entry, the third one, with
    // its column number 6.
    EXPECT_EQ(map, (ImportFieldMap{1, 2, 6, 3, 0, 0, 4, 5, 7, 0}));
    // Cleared, so that no column of the first header can pass for a result of the second.
    map = {};
    // "Channel" and "FM/AM" match no definition but still count as columns, so Receive is column 2
    // and Comment column 6.
    AssignColumnsFromHeader("Channel\tReceive\tTransmit\tSkip\tFM/AM\tComment", {'\t', '"'}, map);
    EXPECT_EQ(map, (ImportFieldMap{2, 3, 0, 0, 4, 0, 0, 0, 0, 6}));
}

// A Name column is stored: the entry carries it to the name slot, at the slot's length, with
// any control character a blank.
TEST_F(ImportReadersTest, AColumnAssignedToNameIsStored) {
    Map({{DefRcvFreq, 1}, {DefName, 2}});
    const ImportEntry e = Read("146.52,\"W\tAW-long\"");
    // Says that the line has a name to store. With no column assigned to Name, as below, the flag
    // stays false.
    EXPECT_TRUE(e.storeName);
    // The tab inside the enclosed text becomes a blank and takes up one of the six characters.
    EXPECT_EQ(e.name, "W AW-l");
    Map({{DefRcvFreq, 1}, {DefComment, 2}});
    EXPECT_FALSE(Read("146.52,Club").storeName);
}

}  // namespace
