#pragma once
// A message of the import or the merge, as a value: the dialog that is open shows it in a message
// box, the console prints it as every message box prints there.
#include <string>

#include "platform/host.h"

struct ExchangeNotice {
    std::string text;  // "" for none
    std::string caption;
    platform::Icon icon = platform::Icon::None;

    bool given() const { return !text.empty(); }
};
