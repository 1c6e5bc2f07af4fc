/*
 * Takes one history step, then sets the modified flag before RefreshView, whose caption shows it.
 */
#include "files/data_history.h"

#include "model/data_set.h"

bool StepDataHistory(CRadio& radio, bool (UndoHistory::*step)(std::uint8_t*)) {
    UndoHistory& history = radio.data.history;
    if (!(history.*step)(radio.data.RadioBuffer)) return false;
    radio.file.modified = !history.IsSaved(radio.data.RadioBuffer);
    radio.RefreshView();
    return true;
}
