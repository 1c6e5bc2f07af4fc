#pragma once
// The receive, transmit and offset fields of the edit dialog, with its duplex buttons, the
// "Standard Offset" box and the offset spinner: each recalculates the others when the user
// leaves a field or clicks a control.
#include <array>
#include <cstdint>

#include "model/channel_record.h"
#include "model/edit_memory_state.h"
#include "platform/dialog.h"
#include "platform/message.h"
#include "radio/radio.h"

// The spinner's steps in tenths of kHz. One cycle adds 25 kHz as 5, 5, 2.5, 2.5, 5 and 5 kHz,
// so that from 0 it visits every multiple of 5 kHz and every point of the 12.5 kHz raster.
inline constexpr std::array<int, 6> OffsetStepTable{50, 50, 25, 25, 50, 50};

enum ModulationClass : int { AmPreselected = 0, FmOnly = 1, AmOrFm = 2 };

inline constexpr int kNoDuplex = -1;  // no duplex button checked

// An exact frequency or offset in tenths of kHz, from the kHz value and its half-kHz flag.
inline std::int64_t Tenths(Khz khz, bool halfStep) {
    return 10 * std::int64_t{khz} + 5 * halfStep;
}

// The transmit frequency in kHz for a duplex code, from exact values in tenths of kHz;
// simplex10 is what simplex (and any other code) transmits.
std::int64_t TransmitByDuplex(int duplex, std::int64_t receive10, std::int64_t offset10,
                              std::int64_t simplex10);

// "Standard Offset" is ticked only beside the standard offset of the channel's own band: 600 kHz
// on a UHF channel is a chosen offset, to be shown and stepped as one.
inline bool IsStandardOffset(CRadio& radio, Khz receive, Khz offset) {
    return offset != 0 && offset == radio.StandardOffset(receive);
}

// What a typed transmit frequency says: a transmit above the receive frequency is plus, below
// it minus, both by their distance; equal to it is simplex with the band's standard offset.
// The offset may still be one the radio cannot take (CheckOffsetStep).
struct TransmitSplit {
    int duplex = DuplexSimplex;
    Khz offset = 0;
};
TransmitSplit SplitFromTransmit(CRadio& radio, Khz receive, std::int64_t receive10,
                                std::int64_t transmit10);

// The duplex code of the checked duplex button, kNoDuplex when none is checked.
int CheckedDuplex(const platform::Dialog& dialog);
// Checks the duplex button of a duplex code (code 1 reads as simplex).
void CheckDuplex(platform::Dialog& dialog, int duplex);

// The offset field and its spinner, usable only while "Standard Offset" is unchecked.
void EnableOffsetControls(platform::Dialog& dialog, bool enabled);

// An error about a field: a message box with the program title, then the focus in the field.
void ShowFieldError(EditMemoryState& state, platform::Dialog& dialog, const char* text, int field);

// A transmit frequency or offset the field refused and still shows is told again, with the
// focus in its field, for OK never to store around it. False when no refusal stands.
bool RefusalStands(EditMemoryState& state, platform::Dialog& dialog);

// Takes the spinner's working values from the fields as the dialog now shows them.
void StartFrequencyWork(EditMemoryState& state, const platform::Dialog& dialog);

// Handles a notification of the frequency controls; false when the control is not one of
// them. record is the record being edited, in TransferBuffer.
bool OnFrequencyCommand(EditMemoryState& state, platform::Dialog& dialog,
                        const platform::Command& command, const std::uint8_t* record);

// One step of the offset spinner, from the step the radio's LastEditChoices keep.
void OnOffsetSpinner(EditMemoryState& state, platform::Dialog& dialog, platform::ScrollCode code);
