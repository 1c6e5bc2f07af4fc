/*
 * Puts the reason for a failed transfer into one line for the user, by walking a table whose rows
 * pair a test on the gathered signs with the words to show and taking the first row whose test
 * holds.
 */
#include "transfer/transfer_values.h"

namespace {

// The first cause whose sign the session saw, most telling first; an empty line is heard last.
struct Cause {
    bool (*seenIn)(const LineSeen&);
    std::string (*words)(const LineSeen&);
};
// Several signs can be set at once, so the order decides: a transfer that stopped halfway can have
// both echo and answer set, and with the echo row above the answer row the user would be told that
// the radio is off.
const Cause kCauses[] = {
    {[](const LineSeen& s) { return s.cableGone; },
     [](const LineSeen&) -> std::string {
         return "the cable was unplugged or the adapter went away: plug it in again and start "
                "again.";
     }},
    {[](const LineSeen& s) { return s.refused; },
     [](const LineSeen&) -> std::string {
         return "the radio refused the data it was sent: nothing was changed in it.";
     }},
    {[](const LineSeen& s) { return s.corrupted; },
     [](const LineSeen&) -> std::string {
         return "the data came corrupted by line noise: use a shorter cable or another adapter.";
     }},
    {[](const LineSeen& s) { return s.answer; },
     [](const LineSeen& s) {
         return "the transfer stopped after " + std::to_string(s.streamBytes) + " of " +
                std::to_string(s.streamSize) +
                " bytes: a loose plug, or the radio left clone mode. Push the plug fully home "
                "and start again.";
     }},
    {[](const LineSeen& s) { return s.echo; },
     [](const LineSeen&) -> std::string {
         return "the cable echoes but the radio does not answer: it is off or not in clone "
                "mode. Turn the radio off, remove the display unit, connect the cable to the "
                "main radio unit and start again.";
     }},
};

}  // namespace

std::string Diagnose(const LineSeen& seen) {
    for (const Cause& cause : kCauses)
        if (cause.seenIn(seen)) return "Diagnosis: " + cause.words(seen);
    // Reached only when none of the five flags is set; the byte counts alone choose no row.
    return "Diagnosis: no echo from the cable: it is not connected, or another port is chosen.";
}
