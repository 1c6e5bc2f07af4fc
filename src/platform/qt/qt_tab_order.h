#pragma once
// The way the Tab key takes through a window's controls: the order a reader takes through
// what is shown, not the order the controls were made in.
#include <QWidget>
#include <vector>

namespace platform::qt {

// Controls in reading order: rows from top to bottom and left to right within a row; columns
// separated by at least columnGap pixels are read one after the other, and so are the columns
// of a table (rows split at the same places by such a gap). A frame is read before what it
// holds.
std::vector<QWidget*> ReadingOrder(const std::vector<QWidget*>& controls, int columnGap);

// Chains the controls' tab order in reading order.
void OrderTabsByLayout(const std::vector<QWidget*>& controls, int columnGap);

}  // namespace platform::qt
