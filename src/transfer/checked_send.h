#pragma once
// The steps around a clone that keep the user's data safe, each switchable in the Options menu:
// the checks before a write, the read-back after it, and the backup of every image read.
#include <cstdint>
#include <optional>
#include <vector>

#include "model/image_compare.h"
#include "platform/window.h"
#include "radio/radio.h"
#include "transfer/clone_port.h"
#include "transfer/transfer_dialogs.h"

// The checks of RadioBuffer before it is sent: true when it has no problem, or when the user
// chooses to send it all the same.
bool ConfirmSendDespiteProblems(CRadio& radio, platform::Window* owner);

// Reads the radio's image back (a read as for Get Data, as the run makes it) and compares it
// with the data set that was sent. Nothing when the read failed or was cancelled (the read has
// said why).
std::optional<std::vector<ImageDifference>> ReadBackAndCompare(CRadio& radio,
                                                               const TransferRun& run,
                                                               platform::Window* owner,
                                                               const std::uint8_t* sentBlock);

// Send Data To...: the checks, the write, then the offer to read the radio back and compare.
// True when the data was sent and no read-back found a difference.
bool SendWithSafetySteps(CRadio& radio, ClonePort& port, platform::Window* owner);
