#include <string>
#include <vector>

#include "resources/dialogs.h"

namespace {

using platform::ControlTemplate;
using K = platform::ControlKind;

// Two columns of seven rows: memories 1 to 7 on the left, 8 to 14 on the right. Each row is
// a selection button, the memory number and the number's field.
constexpr int kRows = 7;
constexpr int kColumnX[] = {8, 130};
constexpr int kHeadingY = 6;
constexpr int kFirstRowY = 18;
constexpr int kRowPitch = 16;

int RowY(int m) {
    return kFirstRowY + kRowPitch * (m % kRows);
}
int ColumnX(int m) {
    return kColumnX[m / kRows];
}

std::vector<ControlTemplate> AutoDialControls() {
    std::vector<ControlTemplate> controls;
    // The buttons come first and together, so that they form one group.
    for (int m = 0; m < 2 * kRows; ++m)
        controls.push_back({102 + m, K::RadioButton, "", ColumnX(m), RowY(m) + 1, 10, 10,
                            m == 0 ? platform::GroupStart : platform::NoStyle});
    for (int column = 0; column < 2; ++column) {
        controls.push_back({-1, K::Label, "#", kColumnX[column] + 12, kHeadingY, 12, 8});
        controls.push_back({-1, K::Label, "Number", kColumnX[column] + 28, kHeadingY, 40, 8});
    }
    for (int m = 0; m < 2 * kRows; ++m) {
        controls.push_back({-1, K::Label, std::to_string(m + 1), ColumnX(m) + 12, RowY(m) + 2, 14,
                            8, platform::RightAligned});
        controls.push_back({301 + m, K::Edit, "", ColumnX(m) + 28, RowY(m), 84, 12});
    }
    controls.push_back({101, K::CheckBox, "Use * for E and # for F", 8, 134, 110, 10});
    controls.push_back({1, K::DefaultButton, "OK", 100, 152, 44, 14});
    controls.push_back({2, K::PushButton, "Cancel", 150, 152, 44, 14});
    controls.push_back({platform::IDHELP, K::PushButton, "Help", 200, 152, 44, 14});
    return controls;
}

}  // namespace

const platform::DialogTemplate DlgAutoDial{"DlgAutoDial", "Auto Dial Memories", 252, 174,
                                           false,         AutoDialControls()};
