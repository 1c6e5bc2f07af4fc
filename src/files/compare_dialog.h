#pragma once
// The window that lists the differences between two data sets, for File > Compare With... and
// for the check of a write by reading the radio back.
#include <cstdint>
#include <string>
#include <vector>

#include "model/image_compare.h"
#include "platform/dialog.h"
#include "platform/window.h"

struct ComparisonView {
    std::string caption;
    std::string heading;
    std::vector<ImageDifference> differences;
};

void ShowComparison(platform::Window* owner, const ComparisonView& view);

// The init parameter is the ComparisonView. Ends with 0.
std::intptr_t DLGPROCCOMPARE(platform::Dialog& dialog, const platform::Message& message);

// File > Compare With...: the current data (the panel committed) against a radio file the user
// chooses.
void CompareWithFile(CRadio& radio, platform::Window* owner);
