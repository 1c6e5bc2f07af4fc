/*
 * Drives the channel edit dialog with simulated typing, clicks and focus changes, and checks what
 * it shows, stores and returns. A test usually programs a record in the transfer buffer, opens the
 * dialog on an index and acts in a callback while the dialog is open. For a memory channel, result
 * 1 reports a changed record, 0 an unchanged one and -1 a cancelled dialog. Later tests step
 * through channels from the list dialog and run the menu commands, which carry a real change on
 * into the radio buffer.
 */
#include <cstring>
#include <functional>

#include "memory_dialogs_fixture.h"
#include "model/image_map.h"
#include "model/write_checks.h"
#include "resources/dialogs.h"
#include "resources/help_contexts.h"
#include "resources/menu.h"
#include "shell/menu_commands.h"

namespace {

// Simplex FM on 146.520 MHz with the 0.600 MHz standard offset, tone entry 8 and tone mode off;
// several tests start from this record or expect it.
constexpr const char* k146520 = "14 65 20 00 06 00 08 40";

class EditMemoryTest : public MemoryDialogTest {
  protected:
    // Types a receive frequency into a channel and presses OK; returns the dialog result.
    std::intptr_t Store(int index, const char* receive) {
        return RunEdit(index, [&](HeadlessDialog& d) {
            ui.type(d, IdcReceive, receive);
            ui.click(d, platform::IDOK);
        });
    }
};

TEST_F(EditMemoryTest, OpensAProgrammedChannelWithItsValues) {
    Program(0, "14 60 10 00 06 00 08 40");
    RunEdit(0, [&](HeadlessDialog& d) {
        EXPECT_EQ(d.caption(), "Edit Memory Channel 1");
        EXPECT_EQ(d.text(IdcReceive), "146.010");
        EXPECT_EQ(d.text(IdcTransmit), "146.010");
        EXPECT_EQ(d.text(IdcOffset), " 0.600");
        // With the standard offset checked, the offset and transmit fields are derived and
        // therefore disabled; the tests that type into them click this box first.
        EXPECT_TRUE(d.isChecked(IdcStandardOffset));
        for (int id : {IdcOffset, IdcOffsetSpinner, IdcTransmit, IdcAm, IdcFm})
            EXPECT_FALSE(d.isEnabled(id)) << id;
        EXPECT_TRUE(d.isChecked(IdcSimplex));
        EXPECT_TRUE(d.isChecked(IdcFm));
        EXPECT_EQ(d.itemCount(IdcEncodeTone), 50);
        EXPECT_EQ(d.itemText(IdcEncodeTone, 12), "100.0");
        EXPECT_EQ(d.selection(IdcEncodeTone), 8);
        EXPECT_EQ(d.selection(IdcDecodeTone), 8);
        EXPECT_EQ(d.focusedControl(), IdcReceive);
        EXPECT_EQ(d.control(IdcReceive).textLimit, 10);
        // One less than the 32 bytes kept for a comment, which leaves room for the terminator.
        EXPECT_EQ(d.control(IdcComment).textLimit, 31);
    });
}

TEST_F(EditMemoryTest, OpensTheRecordsFlagsAndOffset) {
    struct Case {
        const char* record;
        bool encode, decode, minus, plus, standard;
        const char* transmit;
    };
    const Case cases[] = {
        {"14 69 40 00 06 00 08 43", false, false, true, false, true, "146.340"},  // minus
        {"14 69 40 00 06 00 08 46", true, false, false, true, true, "147.540"},   // plus, T
        {"14 69 40 00 10 00 08 4e", true, true, false, true, false, "147.940"},   // TSql, 1 MHz
        {"44 00 00 00 50 00 08 43", false, false, true, false, true, "435.000"},
        {"44 00 00 00 06 00 08 43", false, false, true, false, false, "439.400"},  // VHF's offset
        {"14 69 40 00 50 00 08 42", false, false, false, true, false, "151.940"},  // UHF's offset
        {"14 60 15 00 06 00 32 c2", false, false, false, true, true, "146.6125"},  // 146.0125
    };
    // Whether an offset is standard depends on the band: 0.600 is standard at 146 MHz but not at
    // 440 MHz, and 5.000 the other way round. The box is derived by comparing the stored offset
    // with the band's own, and it decides whether the offset field can be used.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record);
        Program(4, c.record);
        RunEdit(4, [&](HeadlessDialog& d) {
            EXPECT_EQ(d.isChecked(IdcToneEncode), c.encode);
            EXPECT_EQ(d.isChecked(IdcToneDecode), c.decode);
            EXPECT_EQ(d.isChecked(IdcMinus), c.minus);
            EXPECT_EQ(d.isChecked(IdcPlus), c.plus);
            EXPECT_EQ(d.isChecked(IdcSimplex), !c.minus && !c.plus);
            EXPECT_EQ(d.isChecked(IdcStandardOffset), c.standard);
            EXPECT_EQ(d.isEnabled(IdcOffset), !c.standard);
            EXPECT_EQ(d.text(IdcTransmit), c.transmit);
        });
    }
    // A tone byte outside the table (50 and up) shows the first tone.
    RunEdit(4, [&](HeadlessDialog& d) { EXPECT_EQ(d.selection(IdcEncodeTone), 0); });
}

TEST_F(EditMemoryTest, OpensABlankChannelWithTheLastTonesAndSimplexFm) {
    // Values other than the reset tone 8 show that the selections come from the last edit and not
    // from the blank record, which still holds a tone byte.
    radio->lastEdit.encoderToneIndex = 12;
    radio->lastEdit.decoderToneIndex = 20;
    radio->SetChannelComment(data.TransferBuffer, 4, "Old");
    // Clearing comes after the comment is set, so the empty comment field below shows that the old
    // text is gone.
    radio->ClearChannel(data.TransferBuffer, 4);
    RunEdit(4, [&](HeadlessDialog& d) {
        EXPECT_EQ(d.caption(), "Edit Memory Channel 5");
        EXPECT_EQ(d.selection(IdcEncodeTone), 12);
        EXPECT_EQ(d.selection(IdcDecodeTone), 20);
        EXPECT_EQ(d.text(IdcReceive), "");
        EXPECT_EQ(d.text(IdcTransmit), "");
        EXPECT_EQ(d.text(IdcOffset), " 0.600");
        EXPECT_TRUE(d.isChecked(IdcStandardOffset));
        EXPECT_TRUE(d.isChecked(IdcSimplex));
        EXPECT_TRUE(d.isChecked(IdcFm));
        EXPECT_FALSE(d.isEnabled(IdcFm));
        EXPECT_EQ(d.text(IdcComment), "");
    });
}

TEST_F(EditMemoryTest, AVfoHasNoCommentSkipOrNavigation) {
    RunEdit(Vfo144, [&](HeadlessDialog& d) {
        EXPECT_EQ(d.caption(), "Edit 144 VFO");
        EXPECT_FALSE(d.control(IdcComment).visible);
        EXPECT_FALSE(d.control(IdcCommentGroup).visible);
        for (int id : {IdcSkip, IdcNext, IdcPrevious}) EXPECT_FALSE(d.isEnabled(id)) << id;
        EXPECT_EQ(d.text(IdcReceive), "146.010");
        ui.click(d, platform::IDHELP);
    });
    RunEdit(CallUhf, [&](HeadlessDialog& d) {
        EXPECT_EQ(d.caption(), "Edit UHF Call Channel");
        ui.click(d, platform::IDHELP);
    });
    RunEdit(2, [&](HeadlessDialog& d) { ui.click(d, platform::IDHELP); });
    ASSERT_EQ(ui.helpCalls.size(), 3u);
    EXPECT_EQ(ui.helpCalls[0].request.context, HelpEditVfo);
    EXPECT_EQ(ui.helpCalls[1].request.context, HelpEditVfo);
    EXPECT_EQ(ui.helpCalls[2].request.context, HelpEditMemory);
}

TEST_F(EditMemoryTest, AnIndexThatNamesNothingEndsTheDialog) {
    // The callback does nothing because the dialog has to end by itself; 160 is the first index
    // past the scan edges.
    for (int index : {-6, -9, 160}) EXPECT_EQ(RunEdit(index, [](HeadlessDialog&) {}), -1);
}

TEST_F(EditMemoryTest, TheToneBoxesExpressOnlyOffEncodeAndSquelch) {
    RunEdit(0, [&](HeadlessDialog& d) {
        // Two boxes allow four combinations, but there are just three tone modes. Decode without
        // encode is the one left over, so checking decode also checks encode, and unchecking
        // encode also unchecks decode.
        ui.click(d, IdcToneDecode);
        EXPECT_TRUE(d.isChecked(IdcToneEncode));
        ui.click(d, IdcToneEncode);
        EXPECT_FALSE(d.isChecked(IdcToneDecode));
    });
}

TEST_F(EditMemoryTest, AnEmptyOrOutOfBandReceiveFieldBlanksAChannel) {
    Program(4, k146520);
    EXPECT_EQ(Store(4, ""), 1);
    // Blanking keeps the frequency, offset and tone and only turns the flags from 0x40 into 0x50.
    EXPECT_EQ(Record(data.TransferBuffer, 4), "14 65 20 00 06 00 08 50");
    EXPECT_EQ(Store(4, ""), 0);  // already blank
    EXPECT_TRUE(ui.messages.empty());
    Program(4, k146520);
    // The field reports the bad frequency when it is left; OK then treats it like an empty field
    // and blanks the channel without a second message.
    EXPECT_EQ(Store(4, "100.000"), 1);
    EXPECT_EQ(Record(data.TransferBuffer, 4), "14 65 20 00 06 00 08 50");
    ASSERT_EQ(ui.messages.size(), 1u);  // from the field, on leaving it
    EXPECT_EQ(ui.messages[0].text, "A valid frequency is required");
}

TEST_F(EditMemoryTest, Channel1AndTheVfosKeepAReceiveFrequency) {
    // The braces convert the enumerators to int, because a braced list in a range-based for needs
    // elements of one type.
    for (int index : {0, int{Vfo440}, int{CallVhf}}) {
        SCOPED_TRACE(index);
        ui.messages.clear();
        RunEdit(index, [&](HeadlessDialog& d) {
            ui.type(d, IdcReceive, "");
            ui.click(d, platform::IDOK);
            // Blanking is not allowed for these indexes, so OK must leave the dialog open and put
            // the focus back on the field to be corrected.
            EXPECT_FALSE(d.ended());
            EXPECT_EQ(d.focusedControl(), IdcReceive);
        });
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0].text, "A valid receive frequency is required");
        EXPECT_EQ(ui.messages[0].caption, "KV-640 Programmer");
        EXPECT_EQ(ui.messages[0].icon, platform::Icon::Stop);
    }
}

TEST_F(EditMemoryTest, OkRebuildsTheRecord) {
    struct Case {
        const char* receive;
        const char* record;
    };
    // Bit 7 of the last byte stands for the half kilohertz: 146.0125 gives last nibble 5 and flags
    // 0x40 + 0x80 = 0xc0. Bit 6 stands for FM, so the AM channel at 125 MHz has flags 0x00.
    const Case cases[] = {
        {"146.52", k146520},
        {"146.0125", "14 60 15 00 06 00 08 c0"},  // the half-kHz flag
        {"146.010", "14 60 10 00 06 00 08 40"},
        {"446.000", "44 60 00 00 50 00 08 40"},  // each band's standard offset
        {"851.000", "85 10 00 00 00 00 08 40"},
        {"125.000", "12 50 00 00 06 00 08 00"},  // AM preselected
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.receive);
        EXPECT_EQ(Store(4, c.receive), 1);
        EXPECT_EQ(Record(data.TransferBuffer, 4), c.record);
        // Blanks the channel again so that the next case starts as a new entry and takes the
        // standard offset of its own band.
        radio->ClearChannel(data.TransferBuffer, 4);
    }
}

TEST_F(EditMemoryTest, EnterInTheReceiveFieldStoresTheHalfKhzFlagToo) {
    RunEdit(4, [&](HeadlessDialog& d) {
        // setText changes the text without the field being left, so OK itself has to read the
        // field, including the half kilohertz.
        d.setText(IdcReceive, "146.0125");  // typed, and OK pressed with Enter
        ui.click(d, platform::IDOK);
    });
    EXPECT_EQ(Record(data.TransferBuffer, 4), "14 60 15 00 06 00 08 c0");
}

// The data set's checks run on frequencies of their own; the dialog's half kHz stays its own.
TEST_F(EditMemoryTest, AWriteCheckWhileTheDialogIsOpenLeavesItsHalfKhz) {
    Program(4, "14 60 15 00 06 00 08 c2");  // 146.0125 plus 0.600
    RunEdit(4, [&](HeadlessDialog& d) {
        CheckBeforeWrite(*radio, data.RadioBuffer);  // channel 1, 146.010, is checked last of all
        // Switching from plus to minus makes the dialog work out the transmit frequency again:
        // 146.0125 - 0.600 = 145.4125. A half kilohertz lost during the check would show here, and
        // in bit 7 of the stored flags.
        ui.click(d, IdcMinus);
        EXPECT_EQ(d.text(IdcTransmit), "145.4125");
        ui.click(d, platform::IDOK);
    });
    EXPECT_EQ(Record(data.TransferBuffer, 4), "14 60 15 00 06 00 08 c3");
}

TEST_F(EditMemoryTest, ASimplexChannelStoresTheStandardOffsetWhateverTheFieldShows) {
    RunEdit(4, [&](HeadlessDialog& d) {
        ui.type(d, IdcReceive, "146.52");
        ui.click(d, IdcStandardOffset);
        ui.type(d, IdcOffset, "1.000");
        ui.click(d, platform::IDOK);
    });
    // The 1.000 MHz typed above is dropped: bytes 3 to 5 hold 00 06 00, the 0.600 MHz standard
    // offset of the band.
    EXPECT_EQ(Record(data.TransferBuffer, 4), k146520);
}

// Beyond six digits the transmit field shows the receive frequency; OK stores the duplex and
// offset still shown, though clicking it takes the focus from the transmit field.
TEST_F(EditMemoryTest, OkStoresTheShownDuplexAndOffsetBesideACappedTransmitFrequency) {
    // Gives the first case a programmed channel, whose typed offset survives leaving the receive
    // field. The second case uses a blank channel, where the same step puts the band's offset
    // back.
    Program(99, "14 70 00 00 06 00 08 40");  // 147.000
    struct Case {
        int index;
        const char* offset;  // shown after the receive field is left again
        const char* stored;
    };
    const Case cases[] = {
        {99, "60.000", "95 00 00 06 00 00 08 42"},
        {4, " 0.000", "95 00 00 00 00 00 08 42"},  // a blank channel takes its band's offset
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        RunEdit(c.index, [&](HeadlessDialog& d) {
            ui.type(d, IdcReceive, "950");
            ui.click(d, IdcPlus);
            ui.click(d, IdcStandardOffset);
            ui.type(d, IdcOffset, "60");
            // 950 + 60 = 1010 MHz, which is 1010000 kHz and so one digit more than the six a
            // record field holds.
            EXPECT_EQ(d.text(IdcTransmit), "1010.000");
            ui.killFocus(d, IdcReceive);
            EXPECT_EQ(d.text(IdcTransmit), "950.000");
            EXPECT_TRUE(d.isChecked(IdcPlus));
            EXPECT_EQ(d.text(IdcOffset), c.offset);
            // Leaving the transmit field normally derives duplex and offset from its text. The
            // 950.000 shown equals the receive frequency, so deriving from it would turn plus into
            // simplex.
            ui.killFocus(d, IdcTransmit);
            EXPECT_TRUE(d.isChecked(IdcPlus));
            ui.click(d, platform::IDOK);
        });
        EXPECT_EQ(Record(data.TransferBuffer, c.index), c.stored);
    }
}

TEST_F(EditMemoryTest, OkWithoutAChangeReturns0AndAChangedDecodeToneIsStoredAnyway) {
    // The first run shows that pressing OK on untouched controls is no change. The second changes
    // just the decode tone, which lies outside the record, so the result stays 0 although the tone
    // is stored.
    EXPECT_EQ(RunEdit(0, [&](HeadlessDialog& d) { ui.click(d, platform::IDOK); }), 0);
    EXPECT_EQ(RunEdit(0,
                      [&](HeadlessDialog& d) {
                          ui.select(d, IdcDecodeTone, 20);
                          ui.click(d, platform::IDOK);
                      }),
              0);
    EXPECT_EQ(radio->GetDecodeTone(0), 20);
    EXPECT_EQ(radio->lastEdit.decoderToneIndex, 8);  // kept from the last real change
}

TEST_F(EditMemoryTest, OkWithTheControlsAsShownKeepsARecordTheDialogWouldWriteDifferently) {
    const char* records[] = {
        "12 70 00 00 00 00 08 80",  // the 127 VFO: simplex without the band's offset
        "14 65 20 00 00 00 32 40",  // a tone outside the table
        "14 65 20 00 06 00 08 41",  // duplex code 1
    };
    // The dialog cannot show these records exactly, since it has no control for an unknown tone or
    // for duplex code 1. OK therefore compares the controls with what they showed at the start and
    // leaves the bytes alone when nothing differs.
    for (const char* rec : records) {
        SCOPED_TRACE(rec);
        Program(4, rec);
        EXPECT_EQ(RunEdit(4, [&](HeadlessDialog& d) { ui.click(d, platform::IDOK); }), 0);
        EXPECT_EQ(Record(data.TransferBuffer, 4), rec);
    }
    // Any change rebuilds the whole record.
    RunEdit(4, [&](HeadlessDialog& d) {
        ui.click(d, IdcToneEncode);
        ui.click(d, platform::IDOK);
    });
    // The record left by the loop had flags 0x41. The rebuild turns duplex code 1 into plain
    // simplex and adds encode, giving 0x40 + 0x04 = 0x44.
    EXPECT_EQ(Record(data.TransferBuffer, 4), "14 65 20 00 06 00 08 44");
}

TEST_F(EditMemoryTest, AChangeOfModulationAloneIsStored) {
    Program(4, "12 50 00 00 06 00 08 00");  // 125.000 AM
    EXPECT_EQ(RunEdit(4,
                      [&](HeadlessDialog& d) {
                          EXPECT_TRUE(d.isChecked(IdcAm));
                          ui.click(d, IdcFm);
                          ui.click(d, platform::IDOK);
                      }),
              1);
    // Only bit 6 differs, 0x00 against 0x40, so the comparison for changes has to include the
    // modulation.
    EXPECT_EQ(Record(data.TransferBuffer, 4), "12 50 00 00 06 00 08 40");
}

TEST_F(EditMemoryTest, AChangeRemembersItsTonesForBlankChannels) {
    RunEdit(4, [&](HeadlessDialog& d) {
        ui.type(d, IdcReceive, "146.52");
        ui.select(d, IdcEncodeTone, 12);
        ui.select(d, IdcDecodeTone, 20);
        ui.type(d, IdcComment, "Club");
        ui.click(d, IdcSkip);
        ui.click(d, platform::IDOK);
    });
    EXPECT_EQ(radio->lastEdit.encoderToneIndex, 12);
    EXPECT_EQ(radio->lastEdit.decoderToneIndex, 20);
    // Encode tone 12 is stored as 0x0c even though tone mode is off, and flags 0x60 are FM plus
    // skip.
    EXPECT_EQ(Record(data.TransferBuffer, 4), "14 65 20 00 06 00 0c 60");
    EXPECT_STREQ(reinterpret_cast<const char*>(radio->ChannelComment(data.TransferBuffer, 4)), "Club");
}

TEST_F(EditMemoryTest, CancelAndCloseLeaveTheChannel) {
    EXPECT_EQ(RunEdit(4,
                      [&](HeadlessDialog& d) {
                          ui.type(d, IdcReceive, "146.52");
                          ui.click(d, platform::IDCANCEL);
                      }),
              -1);
    EXPECT_EQ(RunEdit(4, [&](HeadlessDialog& d) { ui.close(d); }), -1);
    // Compares the whole block, so a name, comment or tone changed on the way would be noticed as
    // well as a record.
    EXPECT_EQ(std::memcmp(data.TransferBuffer, data.RadioBuffer, sizeof data.RadioBuffer), 0);
}

// A transmit frequency 3 kHz above the receive frequency: an offset the radio cannot take.
void TypeRefusedTransmit(platform::HeadlessHost& ui, HeadlessDialog& d) {
    ui.click(d, IdcStandardOffset);  // the transmit field is usable
    ui.type(d, IdcTransmit, "146.523");
}

// A mouse click takes the focus to the button before it clicks.
void MouseClick(platform::HeadlessHost& ui, HeadlessDialog& d, int id) {
    // Moving the focus first makes the field being left run its check before the button acts.
    // ui.click alone stands for a key press, where the focus stays in the field.
    d.focusControl(id);
    ui.click(d, id);
}

TEST_F(EditMemoryTest, CancelEscapeHelpAndTheCloseBoxNeverCheckARefusedField) {
    struct Way {
        const char* name;
        std::function<void(platform::HeadlessHost&, HeadlessDialog&)> leave;
    };
    const Way ways[] = {
        {"Cancel", [](auto& ui, auto& d) { MouseClick(ui, d, platform::IDCANCEL); }},
        {"Escape", [](auto& ui, auto& d) { ui.click(d, platform::IDCANCEL); }},
        {"close box", [](auto& ui, auto& d) { ui.close(d); }},
        {"Help, then Cancel",
         [](auto& ui, auto& d) {
             MouseClick(ui, d, platform::IDHELP);
             MouseClick(ui, d, platform::IDCANCEL);
         }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        Program(4, k146520);
        ui.messages.clear();
        const std::intptr_t result = RunEdit(4, [&](HeadlessDialog& d) {
            // Causes the one message expected below; anything beyond it would come from the way of
            // leaving.
            TypeRefusedTransmit(ui, d);
            EXPECT_EQ(d.focusedControl(), IdcTransmit);
            // A refused text is not reported again when it is unchanged. New text removes that
            // reason for silence, so a missing message here must come from the way the dialog is
            // left.
            d.setText(IdcTransmit, "146.524");  // typed again, still refused, not yet left
            way.leave(ui, d);
        });
        EXPECT_EQ(result, -1);
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0].text, "A valid offset frequency is required");
        EXPECT_EQ(Record(data.TransferBuffer, 4), k146520);
    }
}

TEST_F(EditMemoryTest, ARefusedValueIsToldOnceChangesNothingAndIsNeverStoredAround) {
    Program(4, k146520);
    RunEdit(4, [&](HeadlessDialog& d) {
        TypeRefusedTransmit(ui, d);
        EXPECT_TRUE(d.isChecked(IdcSimplex));  // not turned to Plus by the refused value
        // Takes the focus out of the transmit field a second time; the text is the same, so the
        // count stays at one.
        MouseClick(ui, d, IdcComment);         // leaving it again with the same text
        EXPECT_EQ(ui.messages.size(), 1u);
        // The refusal must outlast the quiet focus change: OK reports it again and stays open,
        // where otherwise it would store the record without the typed value.
        MouseClick(ui, d, platform::IDOK);
        EXPECT_FALSE(d.ended());
        EXPECT_EQ(ui.messages.size(), 2u);  // OK tells it again
        EXPECT_EQ(d.focusedControl(), IdcTransmit);
        // 147.120 - 146.520 = 0.600, an offset the radio takes, so the dialog turns to plus and
        // the flags end as 0x42.
        ui.type(d, IdcTransmit, "147.120");
        MouseClick(ui, d, platform::IDOK);
        EXPECT_TRUE(d.ended());
    });
    EXPECT_EQ(ui.messages.size(), 2u);
    EXPECT_EQ(Record(data.TransferBuffer, 4), "14 65 20 00 06 00 08 42");
}

TEST_F(EditMemoryTest, NextAndPreviousStoreAndMoveThroughTheList) {
    // Installed before the list runs, because the click on Edit further down opens this dialog
    // within that call.
    ui.whenShown("DlgEditMemory", [&](HeadlessDialog& e) {
        ui.click(e, IdcPrevious);
        EXPECT_EQ(e.caption(), "Edit Memory Channel 149");
        ui.click(e, IdcNext);
        ui.type(e, IdcReceive, "146.52");
        // Next stores the typed frequency before it moves on, which is why the Cancel at the end
        // cannot take it back and the list still shows it.
        ui.click(e, IdcNext);
        EXPECT_EQ(e.caption(), "Edit Memory Channel 1A");
        EXPECT_EQ(e.text(IdcReceive), "140.000");
        // From 1A at index 150, nine steps reach 5B at index 159, the last channel; one more step
        // only beeps.
        for (int i = 0; i < 9; ++i) ui.click(e, IdcNext);
        EXPECT_EQ(e.caption(), "Edit Memory Channel 5B");
        EXPECT_EQ(ui.beeps, 0);
        ui.click(e, IdcNext);
        EXPECT_EQ(ui.beeps, 1);
        ui.click(e, platform::IDCANCEL);
    });
    RunList([&](HeadlessDialog& d) {
        ui.select(d, IdcChannelList, 149);
        ui.click(d, IdcListEdit);
        EXPECT_EQ(d.itemText(IdcChannelList, 149).substr(0, 12), "150 146.520 ");
        // The selection follows the channel the dialog last showed and not the one it was opened
        // on.
        EXPECT_EQ(d.selection(IdcChannelList), 159);
        // Redrawing must be switched on again after the list has been updated.
        EXPECT_TRUE(d.control(IdcChannelList).redraw);
    });
    RunEdit(0, [&](HeadlessDialog& d) {
        ui.click(d, IdcPrevious);
        // Previous on channel 1 beeps and stays there, and does not wrap round to 5B.
        EXPECT_EQ(d.caption(), "Edit Memory Channel 1");
    });
    EXPECT_EQ(ui.beeps, 2);
}

// The Memory menu's VFO and call channel commands commit a real change and nothing else.
TEST_F(EditMemoryTest, VfoAndCallCommandsCommitOnlyARealChange) {
    ui.registerWindowClass({"KV640MainWin", "MainIcon", nullptr, {}});
    auto* window = ui.createMainWindow("KV640MainWin", "");
    // A nonzero marker: a committed change sets this byte to 0, so a surviving 0x55 shows that
    // nothing was committed.
    ImageOf(data.RadioBuffer)[layout::kEditMark] = 0x55;
    for (int command : {CmdCallVhf, CmdVfo127, CmdVfo144}) {
        // Set again on each pass, ahead of the command, because the command opens the dialog and
        // returns after it has closed.
        ui.whenShown("DlgEditMemory", [&](HeadlessDialog& d) { ui.click(d, platform::IDOK); });
        DispatchCommand(*radio, program, *window, command);
    }
    EXPECT_FALSE(radio->file.modified);
    EXPECT_EQ(ImageOf(data.RadioBuffer)[layout::kEditMark], 0x55);

    struct Case {
        int command;
        int index;
        const char* caption;
    };
    const Case cases[] = {{CmdCallVhf, CallVhf, "Edit VHF Call Channel"},
                          {CmdVfo127, Vfo127, "Edit 127 VFO"},
                          {CmdVfo360, Vfo360, "Edit 360 VFO"},
                          {CmdVfo900, Vfo900, "Edit 900 VFO"},
                          {CmdCallUhf, CallUhf, "Edit UHF Call Channel"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        // Reset for each case, since the flag set by the previous command would otherwise satisfy
        // the check below.
        radio->file.modified = false;
        ui.whenShown("DlgEditMemory", [&](HeadlessDialog& d) {
            EXPECT_EQ(d.caption(), c.caption);
            ui.type(d, IdcReceive, "146.52");
            ui.click(d, platform::IDOK);
            // The result is 0 even though the frequency changed, so for these channels the commit
            // cannot be judged by the dialog result; the checks look at the modified flag and the
            // data instead.
            EXPECT_EQ(d.result(), 0);
        });
        DispatchCommand(*radio, program, *window, c.command);
        EXPECT_TRUE(radio->file.modified);
        EXPECT_EQ(ImageOf(data.RadioBuffer)[layout::kEditMark], 0);
        // The first eight characters are the three receive bytes. They are read from the radio
        // buffer, so the change must have been carried over from the transfer buffer.
        EXPECT_EQ(Record(data.RadioBuffer, c.index).substr(0, 8), "14 65 20");
    }
}

}  // namespace
