#pragma once
// What lives as long as the program runs, handed from its start to the main window and the
// commands: the clone port and what the import, the merge and the auto-dial dialog keep between
// runs. The program's run owns each part; this only gathers them.
#include "autodial/auto_dial_choices.h"
#include "exchange/exchange_state.h"
#include "radio/radio.h"
#include "transfer/clone_port.h"

struct ProgramState {
    CRadio& radio;  // with the data set it was handed
    ClonePort& port;
    ExchangeState& exchange;
    AutoDialChoices& autoDial;
};
