#pragma once
// The dialog "DlgAutoDial": the 14 auto-dial memories in two columns of seven.
#include <cstdint>

#include "autodial/auto_dial_choices.h"
#include "platform/dialog.h"
#include "platform/message.h"
#include "radio/radio.h"

inline constexpr int kUseStarHashBox = 101;
inline constexpr int kFirstSelectButton = 102;  // button 102 + m selects memory m
inline constexpr int kFirstNumberField = 301;   // field 301 + m holds memory m
inline constexpr int kNumberFieldLimit = 21;
inline constexpr int kNumberReadLength = 43;  // what is read back from a field

// The dialog's procedure over the choices the program keeps; the memories live in the buffers.
std::intptr_t DLGPROCAUTODIAL(CRadio& radio, AutoDialChoices& choices, platform::Dialog& dialog,
                              const platform::Message& message);
