// How the edit dialog shows a record when it opens and after Next and Previous.

#include "memory/edit_memory.h"
#include "memory/frequency_fields.h"
#include "model/channel_record.h"
#include "model/data_set.h"
#include "model/frequency_text.h"
#include "model/image_map.h"
#include "model/tone_table.h"
#include "platform/text.h"
#include "radio/c640.h"
#include "resources/dialogs.h"

namespace {

// Turns one record of TransferBuffer into the contents of the dialog's controls and writes nothing
// back to the record. InitEditDialog finds the record through EditedRecord, prepares caption,
// lists and text limits, then hands over to ShowProgrammed or ShowBlank. Together they leave in
// EditMemoryState the half-kHz flags and whether the channel was empty, which the field handlers
// read later. A flag must be settled before its frequency is shown, because ShowFrequency takes
// the flags beside the whole kHz.
constexpr int kFrequencyFieldLimit = 10;
// In kHz, so 0.6 MHz. It stands only until a valid receive frequency is entered, when
// OnReceiveLeft replaces it with that band's standard offset.
constexpr Khz kBlankChannelOffset = 600;

// Items go in table order, so a list position equals the tone index SelectTone passes. Clearing
// first keeps a repeated run from doubling the list.
void FillToneList(platform::Dialog& dialog, int id) {
    dialog.clearItems(id);
    for (int tone : kToneTable) dialog.addItem(id, ToneValueText(tone));
}

// A tone byte outside the table selects the first tone.
void SelectTone(platform::Dialog& dialog, int id, int toneIndex) {
    dialog.setSelection(id, IsToneIndex(toneIndex) ? toneIndex : 0);
}

void ShowProgrammed(CRadio& radio, EditMemoryState& state, platform::Dialog& dialog, int index,
                    const std::uint8_t* rec) {
    HalfStepFlags& steps = state.steps;
    state.editNewChannel = false;
    const Khz receive = radio.DecodeBcd(rec + record::kRxField, record::kBcdDigits, 1);
    radio.CheckFrequency(receive, steps);
    radio.ShowFrequency(dialog, receive, IdcReceive, ShowAsFrequency, steps);
    const Khz offset = radio.DecodeOffset(rec);
    radio.CheckOffsetStep(offset, steps);
    const int duplex = DuplexOf(rec);
    // Summed in tenths of kHz so that half steps count: receive 146000 with a Minus offset of
    // 612.5 gives 1460000 - 6125 = 1453875, so 145387 kHz plus a half.
    const auto transmit = static_cast<Khz>(
        TransmitByDuplex(duplex, Tenths(receive, steps.rxHalfStep),
                         Tenths(offset, steps.offsetHalfStep), 10 * std::int64_t{receive}));
    // Two half steps cancel to a whole kHz, so one remains only when exactly one of the two flags
    // is set.
    steps.txHalfStep = radio.StepFlagsDiffer(steps);
    radio.ShowFrequency(dialog, transmit, IdcTransmit, ShowAsFrequency, steps);
    radio.ShowFrequency(dialog, offset, IdcOffset, ShowAsOffset, steps);

    const bool standard = IsStandardOffset(radio, receive, offset);
    dialog.setCheck(IdcStandardOffset, standard);
    EnableOffsetControls(dialog, !standard);
    SelectTone(dialog, IdcEncodeTone, rec[record::kToneByte]);
    SelectTone(dialog, IdcDecodeTone, radio.GetDecodeTone(index));
    const int toneMode = ToneModeOf(rec);
    // Tone squelch ticks both boxes, plain encode only this one.
    dialog.setCheck(IdcToneEncode, toneMode == ToneEncode || toneMode == ToneSquelch);
    dialog.setCheck(IdcToneDecode, toneMode == ToneSquelch);
    CheckDuplex(dialog, duplex);

    const bool fm = rec[record::kFlagsByte] & record::kFmBit;
    dialog.setCheck(IdcFm, fm);
    dialog.setCheck(IdcAm, !fm);
    const bool choice = radio.ModulationClassOf(transmit) != FmOnly;
    dialog.enable(IdcFm, choice);
    dialog.enable(IdcAm, choice);
    // Special channels have negative indexes, and InitEditDialog has disabled or hidden their skip
    // and comment controls.
    if (index < 0) return;
    dialog.setCheck(IdcSkip, radio.IsChannelSkipped(radio.data.TransferBuffer, index));
    dialog.setText(IdcComment, ChannelCommentText(radio, radio.data.TransferBuffer, index));
}

// A blank channel offers the tones of the last edit and simplex FM on the band's offset.
void ShowBlank(CRadio& radio, EditMemoryState& state, platform::Dialog& dialog, int index) {
    SelectTone(dialog, IdcEncodeTone, radio.lastEdit.encoderToneIndex);
    SelectTone(dialog, IdcDecodeTone, radio.lastEdit.decoderToneIndex);
    dialog.setText(IdcReceive, "");
    dialog.setText(IdcTransmit, "");
    // Makes OnReceiveLeft load the band's standard offset even if the user has unticked the box.
    state.editNewChannel = true;
    radio.ShowFrequency(dialog, kBlankChannelOffset, IdcOffset, ShowAsOffset, state.steps);
    dialog.setCheck(IdcStandardOffset, true);
    EnableOffsetControls(dialog, false);
    dialog.setCheck(IdcToneDecode, false);
    dialog.setCheck(IdcToneEncode, false);
    dialog.setCheck(IdcSkip, false);
    CheckDuplex(dialog, DuplexSimplex);
    dialog.setCheck(IdcFm, true);
    dialog.setCheck(IdcAm, false);
    // The choice stays locked until ShowModulation learns the class of an entered receive
    // frequency.
    dialog.enable(IdcAm, false);
    dialog.enable(IdcFm, false);
    dialog.setText(IdcComment, ChannelCommentText(radio, radio.data.TransferBuffer, index));
}

}  // namespace

// The pointer leads into TransferBuffer itself. With 100 usable channels, index 99 gives a record
// and 100 gives null.
std::uint8_t* EditedRecord(CRadio& radio, int index) {
    if (index >= 0)
        return index < UsableChannelCount(radio, radio.data.TransferBuffer)
                   ? radio.ChannelRecord(radio.data.TransferBuffer, index)
                   : nullptr;
    return radio.SpecialRecord(radio.data.TransferBuffer, index);
}

int CRadio::InitEditDialog(platform::Dialog& dialog, int index, EditMemoryState& state) {
    // ShowBlank sets no flags itself, so half steps of the channel shown before would otherwise
    // linger.
    state.steps = {};
    const std::uint8_t* rec = EditedRecord(*this, index);
    if (!rec) {
        dialog.end(-1);
        return -1;
    }
    const bool memory = index >= 0;
    if (memory) {
        dialog.setCaption(platform::formatText("Edit Memory Channel %s",
                                               {ChannelLabel(data.TransferBuffer, index)}));
    } else {
        dialog.setCaption(FindSpecialChannel(index)->editTitle);
        for (int id : {IdcSkip, IdcNext, IdcPrevious}) dialog.enable(id, false);
        for (int id : {IdcComment, IdcCommentGroup}) dialog.show(id, false);
    }
    FillToneList(dialog, IdcEncodeTone);
    FillToneList(dialog, IdcDecodeTone);
    dialog.setTextLimit(IdcReceive, kFrequencyFieldLimit);
    dialog.setTextLimit(IdcTransmit, kFrequencyFieldLimit);
    if (memory) dialog.setTextLimit(IdcComment, layout::kCommentMaxLength);

    // A special channel counts as programmed whatever its record holds.
    if (!memory || IsChannelUsed(data.TransferBuffer, index))
        ShowProgrammed(*this, state, dialog, index, rec);
    else
        ShowBlank(*this, state, dialog, index);
    // Comes after both paths, so even a channel with its own offset opens with this field locked;
    // unticking "Standard Offset" unlocks it.
    dialog.enable(IdcTransmit, false);
    dialog.focusControl(IdcReceive);  // which selects the field's whole text
    return 0;
}
