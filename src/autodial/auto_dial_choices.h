#pragma once
// What the auto-dial dialog keeps from one opening to the next while the program runs; never
// saved. The program owns one and hands it to the Auto Dial command.

struct AutoDialChoices {
    // Show E as * and F as #; follows the dialog's check box.
    bool UseStarHash = true;
};
