#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "resources/all_dialogs.h"

namespace {

// Controls other than group boxes lie inside the dialog and do not cover each other; a list's
// height is that of its open drop-down, so only its closed field counts.
void ExpectCleanLayout(const platform::DialogTemplate& t) {
    struct Box {
        const platform::ControlTemplate* c;
        int bottom;
    };
    std::vector<Box> boxes;
    for (const auto& c : t.controls) {
        if (c.kind == platform::ControlKind::GroupBox) {
            EXPECT_LE(c.x + c.width, t.width) << t.name << ": " << c.text;
            EXPECT_LE(c.y + c.height, t.height) << t.name << ": " << c.text;
            continue;
        }
        const int height = c.kind == platform::ControlKind::DropDownList ? 12 : c.height;
        boxes.push_back({&c, c.y + height});
        EXPECT_LE(c.x + c.width, t.width) << t.name << ": " << c.id << " " << c.text;
        EXPECT_LE(c.y + height, t.height) << t.name << ": " << c.id << " " << c.text;
    }
    for (std::size_t i = 0; i < boxes.size(); ++i)
        for (std::size_t j = i + 1; j < boxes.size(); ++j) {
            const auto& a = *boxes[i].c;
            const auto& b = *boxes[j].c;
            const bool apart = a.x + a.width <= b.x || b.x + b.width <= a.x ||
                               boxes[i].bottom <= b.y || boxes[j].bottom <= a.y;
            EXPECT_TRUE(apart) << t.name << ": " << a.id << " " << a.text << " / " << b.id << " "
                               << b.text;
        }
}

TEST(DialogLayout, NoControlCoversAnother) {
    for (const platform::DialogTemplate* t : AllDialogTemplates()) ExpectCleanLayout(*t);
}

// The table of all templates is what every walk over the dialogs reads: a template defined in
// the resources (each under its resource name) and missing from it would go unchecked.
TEST(DialogLayout, TheTableHoldsEveryTemplateOfTheResources) {
    namespace fs = std::filesystem;
    const std::regex definition(R"(DialogTemplate\s+(\w+)\s*\{)");
    std::vector<std::string> defined;
    for (const auto& entry : fs::directory_iterator(KVCLONE_SOURCE_DIR "/src/resources")) {
        if (entry.path().extension() != ".cpp") continue;
        std::stringstream text;
        text << std::ifstream(entry.path()).rdbuf();
        const std::string source = text.str();
        for (std::sregex_iterator m(source.begin(), source.end(), definition), end; m != end; ++m)
            defined.push_back((*m)[1]);
    }
    std::vector<std::string> listed;
    for (const platform::DialogTemplate* t : AllDialogTemplates()) listed.push_back(t->name);
    std::ranges::sort(defined);
    std::ranges::sort(listed);
    EXPECT_EQ(listed, defined);
}

}  // namespace
