// kvclone-cli export and import in the common channel-list layout, run as a user would.
#include "cli_exchange_fixture.h"

namespace {

using CommonLayoutCliTest = CliExchangeFixture;

TEST_F(CommonLayoutCliTest, ExportedChannelsComeBackToTheirChannels) {
    ASSERT_EQ(Cli("export --layout common " + PathOf("radio.kvf") + " " + PathOf("list.csv")), 0)
        << errors;
    EXPECT_EQ(ReadFile(PathOf("list.csv")),
              "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,"
              "DtcsPolarity,Mode,TStep,Skip,Comment\r\n"
              "1,,146.010000,,0.600000,,88.5,88.5,023,NN,FM,5.00,,\r\n"
              "2,,440.000000,,5.000000,,88.5,88.5,023,NN,FM,5.00,,\r\n"
              "151,,140.000000,,0.600000,,88.5,88.5,023,NN,FM,5.00,,\r\n"
              "152,,450.000000,,5.000000,,88.5,88.5,023,NN,FM,5.00,,\r\n");
    WriteFile("moved.csv",
              "Location,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq\r\n"
              "7,147.000000,+,0.600000,Tone,100.0,88.5\r\n"
              "8,146.520000,,0.000000,DTCS,88.5,88.5\r\n");
    ASSERT_EQ(Import("moved.csv", "--start 40"), 0) << errors;
    EXPECT_EQ(out, "7\t147.000\t+\t100.0\t\t\n");
    EXPECT_EQ(errors,
              "line 2: 146.520 not imported: DTCS is not supported by the radio\n"
              "Import: Stored 1 channel: 7.\nNot imported: 1 line the radio cannot hold.\n");
    EXPECT_EQ(Listed(7), "7  147.000+ 100.0T      ");
    EXPECT_EQ(Listed(8), "8");
}

// Forced, a file without a header is read in the layout's own column order; no column is
// assigned, so --map has nothing to do.
TEST_F(CommonLayoutCliTest, ForcedTheLayoutReadsAFileWithoutAHeader) {
    WriteFile("bare.csv", "3,HOME,446.000000,-,5.000000,TSQL,88.5,123.0,023,NN,FM,5.00,S,Club\r\n");
    ASSERT_EQ(Import("bare.csv", "--layout common --map \"Rcv Freq=2\""), 0) << errors;
    EXPECT_EQ(errors,
              "Import: Stored 1 channel: 3.\n"
              "--map ignored: the common channel-list layout names its columns\n");
    EXPECT_EQ(Listed(3), "3  446.000- 123.0TSql S Club");
    // Not forced, it is read in the program's own columns, none of them assigned.
    EXPECT_EQ(Import("bare.csv", ""), 1) << errors;
    EXPECT_TRUE(errors.starts_with("No column is assigned to Rcv Freq")) << errors;
    EXPECT_EQ(out, "");
    EXPECT_EQ(Import("bare.csv", "--layout chirp"), 2);
}

}  // namespace
