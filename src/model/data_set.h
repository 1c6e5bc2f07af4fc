#pragma once
// The data set: the current data and its working copy, each a block with the layout of a standard
// radio file, and the history of the current data for Undo and Redo. One owner (the desktop
// program's run, a console command, a test) makes it and hands it down.
#include <cstdint>

#include "model/image_map.h"
#include "model/undo_history.h"

struct DataSet {
    std::uint8_t RadioBuffer[layout::kBlockSize]{};     // the current data
    std::uint8_t TransferBuffer[layout::kBlockSize]{};  // the working copy
    UndoHistory history;                                // of RadioBuffer

    // Every cancellable operation works on TransferBuffer: filled from RadioBuffer first, copied
    // back only when it ends well.
    void CopyRadioToTransfer();
    void CopyTransferToRadio();
    bool TransferDiffersFromRadio() const;

    // Records a change that has reached RadioBuffer. Commits through CommitTransferIfChanged and
    // the settings panel's commit record themselves, and the menu dispatcher records after every
    // command; anything else that writes RadioBuffer (a modeless window, say) calls this once
    // after its change.
    void RecordDataChange();
};
