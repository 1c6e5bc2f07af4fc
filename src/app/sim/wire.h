#pragma once
// Serves the radio on a pseudo-terminal: takes what the PC sends and sends the radio's pieces,
// both at the speed of the cloning line unless told to go fast.
#include <csignal>

#include "pseudo_terminal.h"
#include "sim/radio_side.h"

struct WireOptions {
    bool fast = false;
    bool once = false;  // stop after one read or write has been served
};

// Returns when stop is set, or after one transfer with once.
void Serve(PseudoTerminal& terminal, sim::RadioSide& radio, const WireOptions& options,
           const volatile std::sig_atomic_t& stop);
