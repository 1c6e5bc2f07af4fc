#pragma once
// The dialog "DlgAutoDial": the 14 auto-dial memories in two columns of seven.
#include <cstdint>

#include "platform/dialog.h"
#include "platform/message.h"

inline constexpr int kUseStarHashBox = 101;
inline constexpr int kFirstSelectButton = 102;  // button 102 + m selects memory m
inline constexpr int kFirstNumberField = 301;   // field 301 + m holds memory m
inline constexpr int kNumberFieldLimit = 21;
inline constexpr int kNumberReadLength = 43;  // what is read back from a field

// Show E as * and F as #; follows the dialog's check box for the rest of the run.
extern bool UseStarHash;

std::intptr_t DLGPROCAUTODIAL(platform::Dialog& dialog, const platform::Message& message);
