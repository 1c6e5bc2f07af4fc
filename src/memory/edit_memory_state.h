#pragma once
// Everything the edit dialog changes while it is open: the channel it shows, the record as it
// showed it, the half-kHz flags of its fields and what the offset spinner computes with.
// RunEditMemoryDialog makes one for each run of the dialog and hands it to the procedure, so
// nothing of one edit is left for the next; what the editors keep between edits is the radio's
// LastEditChoices.
#include <array>
#include <cstdint>
#include <string>

#include "model/half_step_flags.h"
#include "model/image_map.h"
#include "radio/radio.h"

// A value a field refused: told once for one typing. Leaving the field again with the same
// text says nothing more, and OK tells it again rather than store around it.
struct FieldRefusal {
    int field = 0;
    std::string text;
    const char* message = nullptr;
};

// What the spinner computes with: the receive frequency in kHz, the receive field's text that
// gave it (shown again when a typed one is refused) and the offset in tenths of kHz; whether the
// user has typed into the transmit field since it was last handled; the standing refusal, and
// whether a refusal is being shown (its own focus moves check no field).
struct FrequencyWork {
    Khz receive = 0;
    std::string receiveText;
    std::int32_t offset = 0;
    bool transmitTyped = false;
    FieldRefusal refusal;
    bool refusing = false;
};

struct EditMemoryState {
    explicit EditMemoryState(CRadio& radio) : radio(radio) {}
    CRadio& radio;         // the radio whose TransferBuffer the dialog edits
    int currentIndex = 0;  // the channel the dialog shows
    // The record as the dialog described it when it showed the channel, the skip bit cleared.
    std::array<std::uint8_t, layout::kRecordSize> shownRecord{};
    HalfStepFlags steps;
    bool editNewChannel = false;  // the channel shown was empty
    FrequencyWork work;
};
