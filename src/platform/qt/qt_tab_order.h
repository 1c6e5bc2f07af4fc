#pragma once
// The way the Tab key takes through a window's controls: the order a reader takes through
// what is shown, not the order the controls were made in.
#include <QWidget>
#include <vector>

class QButtonGroup;

namespace platform::qt {

// Chains the controls' tab order in reading order: rows from top to bottom, left to right
// within a row, and side by side columns one after the other. A table (rows that gaps of at
// least columnGap pixels split at the same places) is read column by column. A frame is read
// before what it holds.
void OrderTabsByLayout(const std::vector<QWidget*>& controls, int columnGap);

// Tab enters a group of radio buttons at its checked button (the first when none is), so that
// the arrow keys go on from the choice made.
void TabToTheCheckedButton(QButtonGroup& group);

}  // namespace platform::qt
