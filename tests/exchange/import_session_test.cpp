// The import's session without its dialogs: the separators and columns it takes, the lines it
// reads with their reasons, the plan from a start channel and its storing into TransferBuffer.
#include "exchange/import_session.h"

#include <cstring>

#include "exchange_fixture.h"
#include "model/channel_record.h"
#include "model/image_map.h"

namespace {

// The second line is off the radio's bands.
constexpr const char* kList = "146.520,a\n175.000,out of band\n146.540,b\n146.560,c\n";

// Takes one ImportSession through its steps in the order it needs them: choose a file, take its
// path and separators, open it, commit a column map, read the lines, then plan and store. Open and
// Read bundle the early steps, so a test can begin at the one it checks. The session works on
// exchange.import, where the tests read back what it took, and stores into data.TransferBuffer.
// Line numbers count from 0, columns and channels from 1.
class ImportSessionTest : public ExchangeTest {
  protected:
    ImportSessionTest() {
        // Both buffers are emptied first, so that channel 11 is the one obstacle a plan meets:
        // without overwrite a run from 10 has room for 1 line and a run from 1 for 10.
        for (int index = 0; index < layout::kChannelCount; ++index)
            for (std::uint8_t* block : {data.RadioBuffer, data.TransferBuffer})
                radio->SetChannelUsed(block, index, 0);
        Use(11, 11);
    }
    // Opens a file of the test's folder, split at commas, the field separator as typed.
    void Open(const std::string& text, bool headers = false) {
        WriteFile("list.csv", text);
        session.choose(PathOf("list.csv"), "list.csv");
        // A notice that is given means a refusal, so the steps must return an empty one. ASSERT
        // needs a function returning void and ends only this helper, not the test calling it.
        ASSERT_FALSE(session.takePath(PathOf("list.csv")).given());
        session.takeSeparators(",", "\"", headers, true);
        ASSERT_FALSE(session.open().given());
    }
    // Opens the file and reads its lines, Rcv Freq in column 1 and Comment in column 2.
    void Read(const std::string& text) {
        Open(text);
        // An entry holds a column number counted from 1; the 0 left by the empty braces means that
        // no column feeds the definition.
        ImportFieldMap map{};
        AssignImportColumn(map, DefRcvFreq, 1);
        AssignImportColumn(map, DefComment, 2);
        ASSERT_FALSE(session.commitColumns(map).given());
        ASSERT_FALSE(session.readLines().given());
    }
    // An empty label marks a line that was not chosen or was refused, and - one that was chosen
    // but found no channel.
    std::vector<std::string> Channels() const {
        std::vector<std::string> channels;
        for (std::size_t line = 0; line < session.lineCount(); ++line)
            channels.push_back(session.listed(line).channel);
        return channels;
    }
    ImportSession session{*radio, exchange.import};
};

using Labels = std::vector<std::string>;

TEST_F(ImportSessionTest, TheFilesSeparatorReplacesOnlyOneTheUserDidNotType) {
    WriteFile("semicolons.csv", "146.520;a\n146.540;b\n");
    session.choose(PathOf("semicolons.csv"), "semicolons.csv");
    // The file is split at semicolons: an untyped comma gives way to them, while a typed | stays
    // although the file has none. The word tab means the tab character, and an empty field is kept
    // as '\0'. Of the text separator 'x only the first character is taken.
    const struct {
        const char* field;
        bool typed;
        char taken;
    } cases[] = {{",", false, ';'}, {"|", true, '|'}, {"tab", true, '\t'}, {"", true, '\0'}};
    for (const auto& c : cases) {
        session.takeSeparators(c.field, "'x", true, c.typed);
        EXPECT_EQ(exchange.import.fieldSeparator, c.taken) << c.field;
        EXPECT_EQ(exchange.import.textSeparator, '\'');
        EXPECT_TRUE(exchange.import.firstLineHeaders);
    }
}

TEST_F(ImportSessionTest, TheHeaderNamesColumnsAndAnAssignedColumnLeavesItsOldDefinition) {
    Open("RX Frequency,Name,Comment\n146.520,HOME,Club\n", true);
    ImportColumns columns = session.readColumns();
    EXPECT_FALSE(columns.notice.given());
    EXPECT_EQ(columns.sample, (Labels{"146.520", "HOME", "Club"}));
    EXPECT_EQ(columns.map, (ImportFieldMap{1, 0, 0, 0, 0, 0, 0, 0, 2, 3}));
    // Column 2 fed the name entry at index 8. Giving it to Comment sets that entry to 0 and
    // changes Comment from 3 to 2, so column 2 does not feed two definitions.
    AssignImportColumn(columns.map, DefComment, 2);
    EXPECT_EQ(columns.map, (ImportFieldMap{1, 0, 0, 0, 0, 0, 0, 0, 0, 2}));
    ImportFieldMap noReceive = columns.map;
    noReceive[DefRcvFreq] = 0;
    EXPECT_EQ(session.commitColumns(noReceive).caption, "Import Error");
    EXPECT_EQ(exchange.import.fieldMap, ImportFieldMap{});
    EXPECT_FALSE(session.commitColumns(columns.map).given());
    EXPECT_EQ(exchange.import.fieldMap, columns.map);
}

TEST_F(ImportSessionTest, ARefusedLineCarriesItsReasonApartFromItsText) {
    Read(std::string(kList) + ",no frequency here\n");
    ASSERT_EQ(session.lineCount(), 5u);
    const ImportListedLine held = session.listed(0);
    EXPECT_EQ(held.text, "146.520\t \t     \t\ta");
    EXPECT_EQ(held.refusal, "");
    const ImportListedLine far = session.listed(1);
    EXPECT_EQ(far.frequency, "175.000");
    EXPECT_EQ(far.refusal, "outside the radio's bands");
    EXPECT_EQ(far.text, "175.000\t \t     \t\tnot imported: outside the radio's bands");
    EXPECT_EQ(session.listed(4).refusal, "no frequency");
    EXPECT_FALSE(session.isImportable(1));
    session.plan({0, 1, 4}, 1, false);
    EXPECT_EQ(session.chosenCount(), 1u);  // the refused lines are passed over
    EXPECT_EQ(Channels(), (Labels{"1", "", "", "", ""}));
}

// Channel 11 holds data: without overwrite the run from the start ends before it.
TEST_F(ImportSessionTest, ThePlanGivesEachChosenLineItsChannelFromTheStart) {
    Read(kList);
    const struct {
        std::vector<int> lines;
        std::int64_t start;
        bool overwrite;
        Labels channels;
        int available;
    } cases[] = {
        {{0, 1, 2, 3}, 10, false, {"10", "", "-", "-"}, 1},
        {{0, 1, 2, 3}, 10, true, {"10", "", "11", "12"}, 151},
        {{0, 2, 3}, 159, false, {"5A", "", "5B", "-"}, 2},
        {{3}, 1, false, {"", "", "", "1"}, 10},
        {{0}, 0, false, {"-", "", "", ""}, 0},
    };
    for (const auto& c : cases) {
        session.plan(c.lines, c.start, c.overwrite);
        EXPECT_EQ(Channels(), c.channels) << c.start << (c.overwrite ? " overwrite" : "");
        EXPECT_EQ(session.available(), c.available) << c.start;
    }
}

TEST_F(ImportSessionTest, StoringIsRefusedWithItsReasonAndChangesNothing) {
    Read(kList);
    std::uint8_t before[layout::kBlockSize];
    std::memcpy(before, data.TransferBuffer, sizeof before);
    // The two misfits share an outcome but differ in text: without overwrite 2 lines meet the 1
    // free channel before channel 11, with overwrite 3 lines meet the 2 channels left from 159.
    const struct {
        std::vector<int> lines;
        std::int64_t start;
        bool overwrite;
        ImportOutcome outcome;
        const char* text;
    } cases[] = {
        {{0}, 0, false, ImportOutcome::StartBelowOne, "Starting channel cannot be less than one."},
        {{1},
         1,
         false,
         ImportOutcome::NothingChosen,
         "No lines were selected, so nothing was imported."},
        {{0, 2},
         10,
         false,
         ImportOutcome::DoesNotFit,
         "Cannot fit selected memories.\nUse lower start channel, and/or select overwrite."},
        {{0, 2, 3},
         159,
         true,
         ImportOutcome::DoesNotFit,
         "Too many frequencies are selected.\nDeselect some of the frequencies so that\nSelected "
         "is less that Available - Start."},
    };
    for (const auto& c : cases) {
        session.plan(c.lines, c.start, c.overwrite);
        const ImportStoring storing = session.store();
        EXPECT_EQ(storing.outcome, c.outcome) << c.text;
        EXPECT_EQ(storing.notice.text, c.text);
    }
    EXPECT_EQ(std::memcmp(before, data.TransferBuffer, sizeof before), 0);
    EXPECT_FALSE(radio->file.modified);
}

TEST_F(ImportSessionTest, TheChosenLinesGoIntoTransferBufferWithASummary) {
    Read(kList);
    session.plan({0, 1, 2}, 10, true);
    const ImportStoring storing = session.store();
    EXPECT_EQ(storing.outcome, ImportOutcome::Stored);
    EXPECT_EQ(storing.notice.text,
              "Stored 2 channels: 10-11.\nNot imported: 1 line the radio cannot hold.");
    EXPECT_EQ(storing.notice.caption, "Import");
    EXPECT_EQ(ChannelCommentText(*radio, data.TransferBuffer, 9), "a");
    EXPECT_EQ(ChannelCommentText(*radio, data.TransferBuffer, 10), "b");
    EXPECT_FALSE(radio->IsChannelUsed(data.RadioBuffer, 9));  // until the command commits
    EXPECT_TRUE(radio->file.modified);
}

}  // namespace
