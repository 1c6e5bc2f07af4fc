#pragma once
// The receive, transmit and offset fields of the edit dialog, with its duplex buttons, the
// "Standard Offset" box and the offset spinner: each recalculates the others when the user
// leaves a field or clicks a control.
#include <array>
#include <cstdint>

#include "memory/edit_memory_state.h"
#include "model/channel_record.h"
#include "model/duplex_rules.h"
#include "platform/dialog.h"
#include "platform/message.h"
#include "radio/radio.h"

// The spinner's steps in tenths of kHz. One cycle adds 25 kHz as 5, 5, 2.5, 2.5, 5 and 5 kHz,
// so that from 0 it visits every multiple of 5 kHz and every point of the 12.5 kHz raster.
inline constexpr std::array<int, 6> OffsetStepTable{50, 50, 25, 25, 50, 50};

inline constexpr int kNoDuplex = -1;  // no duplex button checked

// The duplex code of the checked duplex button, kNoDuplex when none is checked.
int CheckedDuplex(const platform::Dialog& dialog);
// Checks the duplex button of a duplex code (code 1 reads as simplex).
void CheckDuplex(platform::Dialog& dialog, int duplex);

// The offset field and its spinner, usable only while "Standard Offset" is unchecked.
void EnableOffsetControls(platform::Dialog& dialog, bool enabled);

// An error about a field: a message box with the program title, then the focus in the field.
void ShowFieldError(EditMemoryState& state, platform::Dialog& dialog, const char* text, int field);

// A receive frequency off the band or its channel steps is told. Off the steps, the field shows
// again what it showed before the typing, so that the other fields and OK keep to that; out of
// the band the typed text stays, for OK to blank the channel. False for a frequency on the
// steps, whose half-kHz flag is then taken.
bool ReceiveRefused(EditMemoryState& state, platform::Dialog& dialog, Khz receive);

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
