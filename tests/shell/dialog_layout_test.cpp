/*
 * Checks the coordinates in the dialog templates themselves, without opening a window, so overlaps
 * and controls that stick out are found by arithmetic alone.
 */
#include <gtest/gtest.h>

#include <vector>

#include "resources/dialogs.h"

namespace {

// Controls other than group boxes lie inside the dialog and do not cover each other; a list's
// height is that of its open drop-down, so only its closed field counts.
void ExpectCleanLayout(const platform::DialogTemplate& t) {
    // The bottom edge is kept apart from the template because a drop-down list counts with less
    // than its template height.
    struct Box {
        const platform::ControlTemplate* c;
        int bottom;
    };
    std::vector<Box> boxes;
    for (const auto& c : t.controls) {
        // A group box frames other controls, so it has to fit the dialog but is left out of the
        // overlap check.
        if (c.kind == platform::ControlKind::GroupBox) {
            EXPECT_LE(c.x + c.width, t.width) << c.text;
            EXPECT_LE(c.y + c.height, t.height) << c.text;
            continue;
        }
        // A list at y 20 with a template height of 60 counts as ending at 32, not 80.
        const int height = c.kind == platform::ControlKind::DropDownList ? 12 : c.height;
        boxes.push_back({&c, c.y + height});
        EXPECT_LE(c.x + c.width, t.width) << c.id << " " << c.text;
        EXPECT_LE(c.y + height, t.height) << c.id << " " << c.text;
    }
    for (std::size_t i = 0; i < boxes.size(); ++i)
        for (std::size_t j = i + 1; j < boxes.size(); ++j) {
            const auto& a = *boxes[i].c;
            const auto& b = *boxes[j].c;
            // Two controls are apart if one ends before the other begins in either direction.
            // Touching is allowed: a control at x 10 with width 20 ends at 30, and the next may
            // start at 30.
            const bool apart = a.x + a.width <= b.x || b.x + b.width <= a.x ||
                               boxes[i].bottom <= b.y || boxes[j].bottom <= a.y;
            EXPECT_TRUE(apart) << t.name << ": " << a.id << " " << a.text << " / " << b.id << " "
                               << b.text;
        }
}

// The dialogs are listed by hand, so a new template is checked only once it is added here.
TEST(DialogLayout, NoControlCoversAnother) {
    ExpectCleanLayout(DlgMain);
    ExpectCleanLayout(DlgAutoDial);
    ExpectCleanLayout(DlgAbout);
    ExpectCleanLayout(DlgListMemory);
    ExpectCleanLayout(DlgEditMemory);
    ExpectCleanLayout(DlgWrite);
    ExpectCleanLayout(DlgWriteDone);
    ExpectCleanLayout(DlgImport);
    ExpectCleanLayout(DlgImportList);
    ExpectCleanLayout(DlgSelectList);
    ExpectCleanLayout(DlgMergeMem);
}

}  // namespace
