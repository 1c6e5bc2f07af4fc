/*
 * Plays the edit dialog of a channel and checks how its receive, transmit and offset fields, the
 * duplex buttons and the "Standard Offset" box drive each other. A script types and clicks through
 * ui, which also gathers the messages, while d shows the fields, ticks and focus that result.
 * Where a test presses OK, the record is read back from TransferBuffer. A record's first three
 * bytes hold the receive digits, the next three the offset, and the low bits of the last the
 * duplex: 0 simplex, 2 plus, 3 minus. So 14 69 40 00 06 00 08 43 is 146.940 minus 0.600.
 */
#include "memory/frequency_fields.h"

#include "memory_dialogs_fixture.h"
#include "model/image_map.h"
#include "resources/dialogs.h"

namespace {

using platform::ScrollCode;

class FrequencyFieldsTest : public MemoryDialogTest {
  protected:
    // Plays the edit dialog of channel 5, which starts blank.
    void OnChannel5(const Script& play) { RunEdit(4, play); }
    // Sets the offset by hand: "Standard Offset" off, then the offset typed.
    void OwnOffset(HeadlessDialog& d, const char* offset) {
        // The click toggles the box, so it has to be ticked beforehand; were it off, the click
        // would tick it and close the offset field to typing.
        ui.click(d, IdcStandardOffset);
        ui.type(d, IdcOffset, offset);
    }
    // The empty case comes first because back() on an empty list is undefined.
    std::string LastMessage() const { return ui.messages.empty() ? "" : ui.messages.back().text; }
};

// 146.52 brings an offset of 0.600 and 446.0125 one of 5.000. The transmit field still repeats the
// receive frequency, since the channel is simplex, and the offset stays closed while the box is
// ticked.
TEST_F(FrequencyFieldsTest, AReceiveFrequencyOnABlankChannelTakesItsBandsOffset) {
    OnChannel5([&](HeadlessDialog& d) {
        ui.type(d, IdcReceive, "146.52");
        EXPECT_EQ(d.text(IdcReceive), "146.520");
        EXPECT_EQ(d.text(IdcTransmit), "146.520");
        EXPECT_EQ(d.text(IdcOffset), " 0.600");
        EXPECT_TRUE(d.isChecked(IdcStandardOffset));
        EXPECT_FALSE(d.isEnabled(IdcOffset));
        EXPECT_FALSE(d.isEnabled(IdcOffsetSpinner));
        ui.type(d, IdcReceive, "446.0125");
        EXPECT_EQ(d.text(IdcReceive), "446.0125");
        EXPECT_EQ(d.text(IdcTransmit), "446.0125");
        EXPECT_EQ(d.text(IdcOffset), " 5.000");
    });
    EXPECT_TRUE(ui.messages.empty());
}

// The dialog remembers, for as long as it shows a channel, whether that channel was empty.
TEST_F(FrequencyFieldsTest, OnlyANewChannelTakesItsBandsOffsetWithTheBoxUnticked) {
    OnChannel5([&](HeadlessDialog& d) {
        OwnOffset(d, "1.000");
        ui.type(d, IdcReceive, "446.000");
        // The 1.000 set by hand is lost: on a channel that was empty at opening the band wins and
        // ticks the box again.
        EXPECT_EQ(d.text(IdcOffset), " 5.000");
        EXPECT_TRUE(d.isChecked(IdcStandardOffset));
    });
    // The same move on a programmed channel. Its 1.000 is not the band's 0.600, so the box is off,
    // and the new receive frequency must leave the offset alone.
    Program(4, "14 69 40 00 10 00 08 42");  // 146.940 plus a chosen 1 MHz
    RunEdit(4, [&](HeadlessDialog& d) {
        ui.type(d, IdcReceive, "147.000");
        EXPECT_EQ(d.text(IdcOffset), " 1.000");
        EXPECT_FALSE(d.isChecked(IdcStandardOffset));
    });
}

// Each new frequency first loads the offset of its band, then recalculates the transmit field with
// the duplex chosen: 146.940 - 0.600 = 146.340, and 446.0125 - 5.000 = 441.0125.
TEST_F(FrequencyFieldsTest, ATickedStandardOffsetFollowsTheBandOfANewReceiveFrequency) {
    Program(4, "44 00 00 00 50 00 08 40");  // 440.000 simplex, 5 MHz
    RunEdit(4, [&](HeadlessDialog& d) {
        ui.type(d, IdcReceive, "146.940");
        EXPECT_EQ(d.text(IdcOffset), " 0.600");
        EXPECT_TRUE(d.isChecked(IdcStandardOffset));
        ui.click(d, IdcMinus);
        EXPECT_EQ(d.text(IdcTransmit), "146.340");
        ui.type(d, IdcReceive, "446.0125");
        EXPECT_EQ(d.text(IdcOffset), " 5.000");
        EXPECT_EQ(d.text(IdcTransmit), "441.0125");
        // The offset here is 0.000, so even minus gives the receive frequency. The choice of minus
        // has to survive this, as the stored record below ends in 43 without another click on a
        // duplex button.
        ui.type(d, IdcReceive, "851.000");
        EXPECT_EQ(d.text(IdcOffset), " 0.000");
        EXPECT_EQ(d.text(IdcTransmit), "851.000");
        ui.type(d, IdcReceive, "146.940");
        ui.click(d, platform::IDOK);
    });
    EXPECT_EQ(Record(data.TransferBuffer, 4), "14 69 40 00 06 00 08 43");
    // An offset set by hand stays when the receive frequency moves.
    RunEdit(4, [&](HeadlessDialog& d) {
        // 147.000 minus the own 1.000 gives 146.000; with the standard 0.600 it would be 146.400.
        OwnOffset(d, "1.000");
        ui.type(d, IdcReceive, "147.000");
        EXPECT_EQ(d.text(IdcOffset), " 1.000");
        EXPECT_EQ(d.text(IdcTransmit), "146.000");
    });
}

// A refused receive frequency leaves the field as it was before the typing, so that the other
// fields and what OK stores keep to the frequency shown: left by Tab, or with Enter at once.
TEST_F(FrequencyFieldsTest, AnOffRasterReceiveFrequencyIsRefusedAndTheFieldShowsItsOldValue) {
    const std::string minus = "14 69 40 00 06 00 08 43";  // 146.940 minus the standard offset
    // Each round writes the record again and empties the messages, so that the single message
    // counted below belongs to that round alone.
    for (const bool tab : {true, false}) {
        SCOPED_TRACE(tab ? "left by Tab" : "Enter in the field");
        Program(1, minus);
        ui.messages.clear();
        RunEdit(1, [&](HeadlessDialog& d) {
            if (tab) {
                ui.type(d, IdcReceive, "146.523");
                EXPECT_EQ(d.text(IdcReceive), "146.940");
                EXPECT_EQ(d.text(IdcTransmit), "146.340");
                EXPECT_EQ(d.focusedControl(), IdcReceive);
            } else {
                // setText fills the field without leaving it, so the check falls to the first OK,
                // which refuses, puts 146.940 back and keeps the dialog open. The second OK then
                // stores.
                d.setText(IdcReceive, "146.523");
            }
            ui.click(d, platform::IDOK);
            EXPECT_EQ(d.text(IdcReceive), "146.940");
            ui.click(d, platform::IDOK);
        });
        EXPECT_EQ(Record(data.TransferBuffer, 1), minus);
        // ASSERT ends the test on a wrong count, since messages[0] below exists only if there was
        // a message.
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0].text, "A valid frequency is required");
        EXPECT_EQ(ui.messages[0].caption, "KV-640 Programmer");
        EXPECT_EQ(ui.messages[0].icon, platform::Icon::Stop);
    }
    // 446.013 lies half a kHz from the valid 446.0125, and 446.0126 a tenth of one, yet neither is
    // rounded to it. What comes back is the last accepted text: nothing at first, 446.0125 later.
    OnChannel5([&](HeadlessDialog& d) {
        ui.type(d, IdcReceive, "446.013");
        EXPECT_EQ(d.text(IdcReceive), "");  // the blank channel's field, empty again
        ui.type(d, IdcReceive, "446.0125");
        ui.type(d, IdcReceive, "446.0126");
        EXPECT_EQ(d.text(IdcReceive), "446.0125");
        EXPECT_EQ(d.text(IdcTransmit), "446.0125");
    });
}

TEST_F(FrequencyFieldsTest, TheModulationFollowsTheReceiveBand) {
    Program(4, "36 00 00 00 00 00 08 00");  // 360.000 AM
    RunEdit(4, [&](HeadlessDialog& d) {
        struct Case {
            const char* receive;
            bool am, choice;
        };
        // The order matters: 360.000 comes after 146.520 has forced FM, so it shows that AM
        // returns with the band instead of FM staying on.
        for (const Case& c : {Case{"125.000", true, true}, Case{"146.520", false, false},
                              Case{"360.000", true, true}}) {
            SCOPED_TRACE(c.receive);
            ui.type(d, IdcReceive, c.receive);
            EXPECT_EQ(d.isChecked(IdcAm), c.am);
            EXPECT_EQ(d.isChecked(IdcFm), !c.am);
            EXPECT_EQ(d.isEnabled(IdcAm), c.choice);
        }
    });
}

// Each click works from the receive and offset fields, not from the last transmit value: 146.940 +
// 0.600 = 147.540, and simplex is 146.940 itself. Ending on minus therefore gives back the
// starting record.
TEST_F(FrequencyFieldsTest, DuplexButtonsRecalculateOnlyTheTransmitField) {
    Program(4, "14 69 40 00 06 00 08 43");  // 146.940 minus 0.600
    RunEdit(4, [&](HeadlessDialog& d) {
        EXPECT_EQ(d.text(IdcTransmit), "146.340");
        ui.click(d, IdcPlus);
        EXPECT_EQ(d.text(IdcTransmit), "147.540");
        EXPECT_EQ(d.text(IdcOffset), " 0.600");
        ui.click(d, IdcSimplex);
        EXPECT_EQ(d.text(IdcTransmit), "146.940");
        ui.click(d, IdcMinus);
        ui.click(d, platform::IDOK);
    });
    EXPECT_EQ(Record(data.TransferBuffer, 4), "14 69 40 00 06 00 08 43");
}

// Works backwards from the transmit field: the sign of the difference picks the button and its
// size becomes the offset. 151.520 - 146.520 is plus 5.000, and 146.520 - 146.4825 is minus
// 0.0375.
TEST_F(FrequencyFieldsTest, ATypedTransmitFrequencySetsDuplexAndOffset) {
    OnChannel5([&](HeadlessDialog& d) {
        ui.type(d, IdcReceive, "146.52");
        // The transmit field takes input only while the box is off.
        ui.click(d, IdcStandardOffset);
        EXPECT_TRUE(d.isEnabled(IdcTransmit));
        ui.type(d, IdcTransmit, "151.52");
        EXPECT_TRUE(d.isChecked(IdcPlus));
        EXPECT_EQ(d.text(IdcOffset), " 5.000");
        EXPECT_EQ(d.text(IdcTransmit), "151.520");
        ui.type(d, IdcTransmit, "146.4825");
        EXPECT_TRUE(d.isChecked(IdcMinus));
        EXPECT_EQ(d.text(IdcOffset), " 0.0375");
        EXPECT_EQ(d.text(IdcTransmit), "146.4825");
        // No difference means simplex: the box ticks itself, the offset returns to the band's
        // 0.600 and both fields close again.
        ui.type(d, IdcTransmit, "146.520");
        EXPECT_TRUE(d.isChecked(IdcSimplex));
        EXPECT_TRUE(d.isChecked(IdcStandardOffset));
        EXPECT_FALSE(d.isEnabled(IdcOffset));
        EXPECT_FALSE(d.isEnabled(IdcTransmit));
        EXPECT_EQ(d.text(IdcOffset), " 0.600");
    });
    EXPECT_TRUE(ui.messages.empty());
}

// A bad offset can arrive by two routes: 146.523 would need 0.003, and 0.603 is typed directly.
// Either way the focus stays in the field at fault.
TEST_F(FrequencyFieldsTest, OffsetsOffTheRasterAreRefused) {
    OnChannel5([&](HeadlessDialog& d) {
        ui.type(d, IdcReceive, "146.52");
        ui.click(d, IdcStandardOffset);
        ui.type(d, IdcTransmit, "146.523");  // 3 kHz above
        EXPECT_EQ(d.focusedControl(), IdcTransmit);
        // This also prepares the next step: a transmit frequency equal to the receive frequency
        // ticks "Standard Offset" again, and OwnOffset needs it ticked.
        ui.type(d, IdcTransmit, "146.52");
        OwnOffset(d, "0.603");
        EXPECT_EQ(d.focusedControl(), IdcOffset);
        EXPECT_EQ(LastMessage(), "A valid offset frequency is required");
        ui.type(d, IdcOffset, "1");
        EXPECT_EQ(d.text(IdcOffset), " 1.000");
    });
    // One message for each refused value; 146.52 and 1 are accepted and add none.
    EXPECT_EQ(ui.messages.size(), 2u);
    EXPECT_EQ(LastMessage(), "A valid offset frequency is required");
}

// 146.940 - 1.0125 = 145.9275. A typed offset is written back with a leading space, unlike the
// values the spinner sets.
TEST_F(FrequencyFieldsTest, ATypedOffsetMovesTheTransmitFrequency) {
    Program(4, "14 69 40 00 06 00 08 43");
    RunEdit(4, [&](HeadlessDialog& d) {
        OwnOffset(d, "1.0125");
        EXPECT_EQ(d.text(IdcOffset), " 1.0125");
        EXPECT_EQ(d.text(IdcTransmit), "145.9275");
    });
}

TEST_F(FrequencyFieldsTest, TheSpinnerStepsTheOffsetOnBothRasters) {
    Program(4, "14 69 40 00 06 00 08 42");  // 146.940 plus 0.600
    RunEdit(4, [&](HeadlessDialog& d) {
        OwnOffset(d, "0.010");
        // Set after OwnOffset, because clicks on "Standard Offset" put the position back to 0, as
        // the end of this test checks. From position 2 the spinner goes 0.010, 0.0125, 0.015, so
        // the middle value needs the half kHz.
        radio->lastEdit.offsetStepIndex = 2;
        ui.scroll(d, IdcOffsetSpinner, ScrollCode::LineUp);
        EXPECT_EQ(d.text(IdcOffset), "0.0125");
        EXPECT_EQ(d.text(IdcTransmit), "146.9525");
        ui.click(d, IdcPlus);  // the transmit frequency again, from the fields and their flags
        EXPECT_EQ(d.text(IdcTransmit), "146.9525");
        ui.scroll(d, IdcOffsetSpinner, ScrollCode::LineUp);
        EXPECT_EQ(d.text(IdcOffset), "0.015");
        ui.click(d, IdcPlus);
        EXPECT_EQ(d.text(IdcTransmit), "146.955");
        // Two steps down undo the two steps up, for the value and the position alike.
        ui.scroll(d, IdcOffsetSpinner, ScrollCode::LineDown);
        ui.scroll(d, IdcOffsetSpinner, ScrollCode::LineDown);
        EXPECT_EQ(d.text(IdcOffset), "0.010");
        EXPECT_EQ(radio->lastEdit.offsetStepIndex, 2);
    });
    // The step position is kept for the next opening; "Standard Offset" starts it again.
    RunEdit(4, [&](HeadlessDialog& d) {
        EXPECT_EQ(radio->lastEdit.offsetStepIndex, 2);
        // Off and on again: the box ends as it was, but the position is back at 0.
        ui.click(d, IdcStandardOffset);
        ui.click(d, IdcStandardOffset);
        EXPECT_EQ(radio->lastEdit.offsetStepIndex, 0);
    });
}

// The spinner's transmit frequency counts the half kHz of both values, as the fields do.
TEST_F(FrequencyFieldsTest, TheSpinnersTransmitFrequencyIsExactOnTheHalfKhzRaster) {
    struct Case {
        const char* record;
        const char* transmit;  // with the offset stepped to 0.0125
    };
    // 146.0125 is stored as the digits 14 60 15 with bit 0x80 set in the last byte. Adding whole
    // kHz alone would give 146012 + 12 = 146024 where the two halves make 146025; with minus they
    // cancel to 146.000.
    const Case cases[] = {
        {"14 69 40 00 06 00 08 43", "146.9275"},  // 146.940 minus
        {"14 69 40 00 06 00 08 42", "146.9525"},  // 146.940 plus
        {"14 60 15 00 06 00 08 c3", "146.000"},   // 146.0125 minus
        {"14 60 15 00 06 00 08 c2", "146.025"},   // 146.0125 plus
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record);
        Program(4, c.record);
        RunEdit(4, [&](HeadlessDialog& d) {
            OwnOffset(d, "0.010");
            radio->lastEdit.offsetStepIndex = 2;
            ui.scroll(d, IdcOffsetSpinner, ScrollCode::LineUp);
            EXPECT_EQ(d.text(IdcOffset), "0.0125");
            EXPECT_EQ(d.text(IdcTransmit), c.transmit);
        });
    }
}

// Starts 10 kHz under 60 MHz, then 5 kHz above zero, and checks the limit after each of the twelve
// steps, not just at the end. ParseFrequency counts in kHz, hence 60000.
TEST_F(FrequencyFieldsTest, TheSpinnerStaysAbove0AndBelow60MHz) {
    Program(4, "14 69 40 00 06 00 08 42");
    RunEdit(4, [&](HeadlessDialog& d) {
        OwnOffset(d, "59.990");
        for (int i = 0; i < 12; ++i) {
            ui.scroll(d, IdcOffsetSpinner, ScrollCode::LineUp);
            EXPECT_LT(radio->ParseFrequency(d.text(IdcOffset)), 60000) << i;
        }
        EXPECT_EQ(d.text(IdcOffset), "59.997");
        ui.type(d, IdcOffset, "0.005");
        for (int i = 0; i < 12; ++i) {
            ui.scroll(d, IdcOffsetSpinner, ScrollCode::LineDown);
            EXPECT_GT(radio->ParseFrequency(d.text(IdcOffset)), 0) << i;
        }
        EXPECT_EQ(d.text(IdcOffset), "0.002");
    });
}

// The sum passes 999.999 and would need a seventh digit, so the transmit field shows the receive
// frequency instead of a cut-off number. Both triggers are tried, a typed receive frequency and a
// duplex button.
TEST_F(FrequencyFieldsTest, ATransmitFrequencyBeyondSixDigitsFallsBackToTheReceiveFrequency) {
    Program(4, "95 00 00 60 00 00 08 42");  // 950.000 plus 60.000
    RunEdit(4, [&](HeadlessDialog& d) {
        ui.type(d, IdcReceive, "950.000");
        EXPECT_EQ(d.text(IdcTransmit), "950.000");
        ui.click(d, IdcPlus);
        EXPECT_EQ(d.text(IdcTransmit), "950.000");
    });
}

}  // namespace
