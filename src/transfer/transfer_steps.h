#pragma once
// The steps of a transfer, which the transfer dialog and the console's driver take alike. Each
// works on the session and leaves there where the transfer stands: its progress (ProgressOf),
// whether OK starts it (session.startOffered) and, once it has ended, its verdict
// (session.verdict). Whoever runs it only shows that.
#include <cstdint>
#include <string>
#include <vector>

#include "transfer/clone_session.h"
#include "transfer/transfer_values.h"

// OK: the start sequence of the direction. Passed over while one runs, and after the end.
void StartTransfer(CloneSession& session, TransferDirection direction);
// A tick of the transfer timer, every kTransferTimerMs; it counts only while the session
// listens.
void TickTransfer(CloneSession& session, TransferDirection direction);
// The port's notification flags (kNotifyReceived, kNotifyEvent).
void NotifyTransfer(CloneSession& session, TransferDirection direction, std::uint32_t flags);
TransferProgress ProgressOf(const CloneSession& session);

// What the user is told: a caption and its lines, in the order the dialog shows them.
struct TransferTexts {
    std::string caption;
    std::vector<std::string> lines;

    bool operator==(const TransferTexts&) const = default;
};
// Before OK, in the transfer dialog of the direction.
TransferTexts InstructionTexts(TransferDirection direction);
// After a good write, in the completion dialog.
TransferTexts WriteDoneTexts();
