#include "memory/frequency_fields.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <string>

#include "model/channel_messages.h"
#include "model/channel_record.h"
#include "model/frequency_text.h"
#include "platform/host.h"
#include "resources/dialogs.h"

namespace {

constexpr std::int64_t kHighestTransmit = 999999;  // kHz; what the six digits can carry
constexpr std::int32_t kSpinnerLimit = 600000;     // 60 MHz in tenths of kHz, never reached

struct DuplexButton {
    int id;
    int duplex;
};
constexpr std::array<DuplexButton, 3> kDuplexButtons{{
    {IdcSimplex, DuplexSimplex},
    {IdcMinus, DuplexMinus},
    {IdcPlus, DuplexPlus},
}};

Khz FieldKhz(CRadio& radio, const platform::Dialog& dialog, int id) {
    return radio.ParseFrequency(dialog.text(id));
}

// Sums of typed values may leave the 32-bit range; the fields show them bounded.
// An offset in kHz as the spinner's working value in tenths of kHz.
std::int32_t WorkOffset(Khz offset) {
    return BoundedKhz(10 * std::int64_t{offset});
}

void ShowKhz(const EditMemoryState& state, platform::Dialog& dialog, std::int64_t khz, int id) {
    state.radio.ShowFrequency(dialog, BoundedKhz(khz), id,
                              id == IdcOffset ? ShowAsOffset : ShowAsFrequency, state.steps);
}

// Ticks "Standard Offset" and disables what it stands for: the offset field, the spinner and
// the transmit field.
void UseStandardOffset(platform::Dialog& dialog) {
    dialog.setCheck(IdcStandardOffset, true);
    EnableOffsetControls(dialog, false);
    dialog.enable(IdcTransmit, false);
}

// Transmit by duplex with the receive frequency of the receive field, where simplex transmits
// the whole kHz of the receive frequency.
std::int64_t TransmitFromFields(const EditMemoryState& state, const platform::Dialog& dialog,
                                Khz receive, Khz offset) {
    return TransmitByDuplex(CheckedDuplex(dialog), Tenths(receive, state.steps.rxHalfStep),
                            Tenths(offset, state.steps.offsetHalfStep), 10 * std::int64_t{receive});
}

void ShowModulation(CRadio& radio, platform::Dialog& dialog, const std::uint8_t* record,
                    Khz receive) {
    const int modulationClass = radio.ModulationClassOf(receive);
    const bool fm = modulationClass == FmOnly ||
                    (modulationClass == AmOrFm && (record[record::kFlagsByte] & record::kFmBit));
    dialog.setCheck(IdcFm, fm);
    dialog.setCheck(IdcAm, !fm);
    dialog.enable(IdcFm, modulationClass != FmOnly);
    dialog.enable(IdcAm, modulationClass != FmOnly);
}

void OnReceiveLeft(EditMemoryState& state, platform::Dialog& dialog, const std::uint8_t* record) {
    CRadio& r = state.radio;
    HalfStepFlags& steps = state.steps;
    const Khz receive = FieldKhz(state.radio, dialog, IdcReceive);
    if (receive == 0) {
        steps.rxHalfStep = false;
        return;
    }
    if (ReceiveRefused(state, dialog, receive)) return;
    ShowModulation(state.radio, dialog, record, receive);
    Khz offset = FieldKhz(state.radio, dialog, IdcOffset);
    // A ticked "Standard Offset" follows the band of the receive frequency; a new channel takes
    // its band's offset even when the box was unticked.
    if (state.editNewChannel || dialog.isChecked(IdcStandardOffset)) {
        offset = r.StandardOffset(receive);
        r.CheckOffsetStep(offset, steps);  // the flag must describe the offset now shown
        ShowKhz(state, dialog, offset, IdcOffset);
        UseStandardOffset(dialog);
    }
    const int duplex = CheckedDuplex(dialog);
    const std::int64_t receive10 = Tenths(receive, steps.rxHalfStep);
    std::int64_t transmit =
        duplex == kNoDuplex
            ? FieldKhz(state.radio, dialog, IdcTransmit)
            : TransmitByDuplex(duplex, receive10, Tenths(offset, steps.offsetHalfStep), receive10);
    if (transmit < 0 || transmit > kHighestTransmit) transmit = receive;
    steps.txHalfStep = r.StepFlagsDiffer(steps);
    ShowKhz(state, dialog, receive, IdcReceive);
    ShowKhz(state, dialog, transmit, IdcTransmit);
    state.work.receive = receive;
    state.work.receiveText = dialog.text(IdcReceive);
    state.work.offset = WorkOffset(offset);
}

// Only a transmit frequency the user typed sets duplex and offset. The field also shows values
// the user did not choose (the receive frequency in place of a transmit frequency beyond six
// digits); leaving such a field, if only by clicking OK, must not turn the shown duplex and
// offset into simplex.
void OnTransmitLeft(EditMemoryState& state, platform::Dialog& dialog) {
    if (!state.work.transmitTyped) return;
    CRadio& r = state.radio;
    HalfStepFlags& steps = state.steps;
    const std::int64_t transmit10 = r.ParseFrequencyFine(dialog.text(IdcTransmit));
    const Khz receive = FieldKhz(state.radio, dialog, IdcReceive);
    const TransmitSplit split =
        SplitFromTransmit(r, receive, Tenths(receive, steps.rxHalfStep), transmit10);
    const Khz offset = split.offset;
    // A refused transmit frequency changes nothing, so that OK cannot store half of it.
    if (!r.CheckOffsetStep(offset, steps)) {
        ShowFieldError(state, dialog, kOffsetMessage, IdcTransmit);
        return;
    }
    CheckDuplex(dialog, split.duplex);
    if (split.duplex == DuplexSimplex) UseStandardOffset(dialog);
    state.work.transmitTyped = false;
    steps.txHalfStep = r.StepFlagsDiffer(steps);
    ShowKhz(state, dialog, transmit10 / 10, IdcTransmit);
    ShowKhz(state, dialog, offset, IdcOffset);
    state.work.offset = WorkOffset(offset);
}

void OnOffsetLeft(EditMemoryState& state, platform::Dialog& dialog) {
    CRadio& r = state.radio;
    const Khz offset = FieldKhz(state.radio, dialog, IdcOffset);
    if (!r.CheckOffsetStep(offset, state.steps)) {
        ShowFieldError(state, dialog, kOffsetMessage, IdcOffset);
        return;
    }
    ShowKhz(state, dialog, offset, IdcOffset);
    const std::int64_t transmit =
        TransmitFromFields(state, dialog, FieldKhz(state.radio, dialog, IdcReceive), offset);
    state.steps.txHalfStep = r.StepFlagsDiffer(state.steps);
    ShowKhz(state, dialog, transmit, IdcTransmit);
    state.work.offset = WorkOffset(offset);
}

void OnStandardOffsetClicked(EditMemoryState& state, platform::Dialog& dialog) {
    CRadio& r = state.radio;
    const Khz receive = FieldKhz(state.radio, dialog, IdcReceive);
    const bool standard = dialog.isChecked(IdcStandardOffset);
    Khz offset = FieldKhz(state.radio, dialog, IdcOffset);
    if (standard) {
        offset = r.StandardOffset(receive);
        r.lastEdit.offsetStepIndex = 0;
    }
    EnableOffsetControls(dialog, !standard);
    dialog.enable(IdcTransmit, !standard);
    r.CheckOffsetStep(offset, state.steps);
    ShowKhz(state, dialog, offset, IdcOffset);
    state.work.offset = WorkOffset(offset);
    const std::int64_t transmit = TransmitFromFields(state, dialog, receive, offset);
    if (transmit != receive) state.steps.txHalfStep = r.StepFlagsDiffer(state.steps);
    ShowKhz(state, dialog, transmit, IdcTransmit);
}

// A duplex button only recalculates the transmit field; the offset stays as it is.
void OnDuplexClicked(EditMemoryState& state, platform::Dialog& dialog) {
    const Khz receive = FieldKhz(state.radio, dialog, IdcReceive);
    std::int64_t transmit =
        TransmitFromFields(state, dialog, receive, FieldKhz(state.radio, dialog, IdcOffset));
    state.steps.txHalfStep = state.radio.StepFlagsDiffer(state.steps);
    if (transmit < 0 || transmit > kHighestTransmit) transmit = receive;
    if (receive == 0 || transmit == 0) transmit = 0;
    ShowKhz(state, dialog, transmit, IdcTransmit);
}

bool IsFrequencyField(int id) {
    return id == IdcReceive || id == IdcTransmit || id == IdcOffset;
}

bool IsDuplexButton(int id) {
    return std::ranges::any_of(kDuplexButtons, [id](const DuplexButton& b) { return b.id == id; });
}

}  // namespace

int CheckedDuplex(const platform::Dialog& dialog) {
    for (const DuplexButton& b : kDuplexButtons)
        if (dialog.isChecked(b.id)) return b.duplex;
    return kNoDuplex;
}

void CheckDuplex(platform::Dialog& dialog, int duplex) {
    if (duplex != DuplexMinus && duplex != DuplexPlus) duplex = DuplexSimplex;
    for (const DuplexButton& b : kDuplexButtons) dialog.setCheck(b.id, b.duplex == duplex);
}

void EnableOffsetControls(platform::Dialog& dialog, bool enabled) {
    dialog.enable(IdcOffset, enabled);
    dialog.enable(IdcOffsetSpinner, enabled);
}

void ShowFieldError(EditMemoryState& state, platform::Dialog& dialog, const char* text, int field) {
    state.work.refusal = {field, dialog.text(field), text};
    state.work.refusing = true;
    platform::host().messageBox(&dialog, text, state.radio.title, platform::Icon::Stop,
                                platform::Buttons::Ok);
    dialog.focusControl(field);
    state.work.refusing = false;
}

bool ReceiveRefused(EditMemoryState& state, platform::Dialog& dialog, Khz receive) {
    HalfStepFlags checked = state.steps;
    if (state.radio.CheckFrequency(receive, checked)) {
        state.steps = checked;
        return false;
    }
    ShowFieldError(state, dialog, kFrequencyMessage, IdcReceive);
    // Out of the band the typed text stays: it is how the user blanks the channel at OK.
    if (state.radio.IsInBand(receive)) dialog.setText(IdcReceive, state.work.receiveText);
    return true;
}

// The receive frequency is judged at OK by its own rule: out of band, it blanks the channel.
bool RefusalStands(EditMemoryState& state, platform::Dialog& dialog) {
    const FieldRefusal refusal = state.work.refusal;
    if (refusal.field == 0 || refusal.field == IdcReceive ||
        dialog.text(refusal.field) != refusal.text)
        return false;
    ShowFieldError(state, dialog, refusal.message, refusal.field);
    return true;
}

void StartFrequencyWork(EditMemoryState& state, const platform::Dialog& dialog) {
    state.work = {FieldKhz(state.radio, dialog, IdcReceive),
                  dialog.text(IdcReceive),
                  WorkOffset(FieldKhz(state.radio, dialog, IdcOffset)),
                  false,
                  {},
                  false};
}

namespace {

// Whether a field's focus loss is to be checked: not while a refusal moves the focus itself,
// nor again for the text a refusal has already told about.
bool ChecksFocusLoss(FrequencyWork& work, const platform::Dialog& dialog, int field) {
    if (work.refusing) return false;
    if (field == work.refusal.field && dialog.text(field) == work.refusal.text) return false;
    work.refusal = {};
    return true;
}

}  // namespace

bool OnFrequencyCommand(EditMemoryState& state, platform::Dialog& dialog,
                        const platform::Command& command, const std::uint8_t* record) {
    using platform::Notify;
    if (command.notify == Notify::Changed && command.id == IdcTransmit) {
        state.work.transmitTyped = true;
        return true;
    }
    if (command.notify == Notify::KillFocus) {
        if (IsFrequencyField(command.id) && !ChecksFocusLoss(state.work, dialog, command.id))
            return true;
        switch (command.id) {
            case IdcReceive:
                OnReceiveLeft(state, dialog, record);
                return true;
            case IdcTransmit:
                OnTransmitLeft(state, dialog);
                return true;
            case IdcOffset:
                OnOffsetLeft(state, dialog);
                return true;
            default:
                return false;
        }
    }
    if (command.notify != Notify::Clicked) return false;
    if (command.id == IdcStandardOffset) {
        OnStandardOffsetClicked(state, dialog);
        return true;
    }
    if (!IsDuplexButton(command.id)) return false;
    OnDuplexClicked(state, dialog);
    return true;
}

void OnOffsetSpinner(EditMemoryState& state, platform::Dialog& dialog, platform::ScrollCode code) {
    CRadio& r = state.radio;
    FrequencyWork& work = state.work;
    int& offsetStepIndex = r.lastEdit.offsetStepIndex;
    const int steps = static_cast<int>(OffsetStepTable.size());
    state.steps.offsetHalfStep = false;
    if (code == platform::ScrollCode::LineUp) {
        if (std::int64_t{work.offset} + OffsetStepTable[offsetStepIndex] < kSpinnerLimit)
            work.offset += OffsetStepTable[offsetStepIndex];
        offsetStepIndex = (offsetStepIndex + 1) % steps;
    } else if (code == platform::ScrollCode::LineDown) {
        offsetStepIndex = (offsetStepIndex + steps - 1) % steps;
        if (work.offset > OffsetStepTable[offsetStepIndex])
            work.offset -= OffsetStepTable[offsetStepIndex];
    }

    char text[32];
    std::snprintf(text, sizeof text, "%d.%03d", work.offset / 10000, work.offset % 10000 / 10);
    std::string shown = text;
    if (OffsetStepTable[offsetStepIndex] == 25 && work.offset % 10 == 5) {
        shown += '5';
        state.steps.offsetHalfStep = true;
    }
    dialog.setText(IdcOffset, shown);

    const int duplex = CheckedDuplex(dialog);
    if (duplex == DuplexSimplex || duplex == kNoDuplex) return;
    // Exact sums, half kHz included, of the values as the fields show them: whole kHz alone
    // would put a Minus transmit frequency 1 kHz too high on the 12.5 kHz raster.
    const std::int64_t transmit =
        TransmitByDuplex(duplex, Tenths(work.receive, state.steps.rxHalfStep),
                         Tenths(work.offset / 10, state.steps.offsetHalfStep), 0);
    state.steps.txHalfStep = r.StepFlagsDiffer(state.steps);
    ShowKhz(state, dialog, transmit, IdcTransmit);
}
