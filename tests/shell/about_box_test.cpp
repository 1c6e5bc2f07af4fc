/*
 * Opens the About box on the fake host and compares its texts and its end result with the version
 * block it was given. Because the box is modal, each test registers a handler first; the handler
 * reads or closes the box while the opening call is still running. Texts found in the block
 * replace those of the dialog template, and a key that is missing leaves the template's text in
 * place.
 */
#include "shell/about_box.h"

#include <array>
#include <functional>
#include <map>
#include <string>

#include "resources/dialogs.h"
#include "resources/version_block.h"
#include "support/radio_fixture.h"

namespace {

using platform::HeadlessDialog;

class AboutBoxTest : public RadioTest {
  protected:
    // The texts of controls 101 to 106 as the box shows them.
    std::map<int, std::string> Shown(const std::function<void()>& open) {
        std::map<int, std::string> texts;
        // The map is filled while open() runs, and the click on OK lets open() return, so texts is
        // complete when it is handed back.
        ui.whenShown("DlgAbout", [&](HeadlessDialog& d) {
            for (int id = 101; id <= 106; ++id) texts[id] = d.text(id);
            ui.click(d, platform::IDOK);
        });
        open();
        return texts;
    }
};

TEST_F(AboutBoxTest, ShowsTheProgramsVersionBlock) {
    const auto texts = Shown([] { ShowAbout(nullptr); });
    // The expected texts come from the same block the box uses, so new version data needs no
    // change here. A missing key gives "", which the loop at the end turns into a failure.
    auto VersionString = [](const char* key) {
        return FindVersionString(ProgramVersionBlock(), key).value_or("");
    };
    EXPECT_EQ(texts.at(101), "KV-640 Programmer");
    ASSERT_FALSE(VersionString("FileVersion").empty());
    EXPECT_EQ(texts.at(102), "Version " + VersionString("FileVersion"));
    EXPECT_EQ(texts.at(103), VersionString("LegalCopyright"));
    EXPECT_EQ(texts.at(104), VersionString("CompanyName"));
    EXPECT_EQ(texts.at(105), VersionString("Address"));
    EXPECT_EQ(texts.at(106), VersionString("Support"));
    for (const auto& [id, text] : texts) EXPECT_FALSE(text.empty()) << id;
}

TEST_F(AboutBoxTest, ShowsTheTemplateTextsWithoutAVersionBlock) {
    // The empty block is passed explicitly, in place of the program's own block that the
    // one-argument call shows.
    const auto texts = Shown([] { ShowAbout(nullptr, {}); });
    EXPECT_EQ(texts, (std::map<int, std::string>{{101, "Description"},
                                                 {102, "Version"},
                                                 {103, "CopyRight"},
                                                 {104, "Company"},
                                                 {105, "Address"},
                                                 {106, "Support"}}));
}

TEST_F(AboutBoxTest, AMissingKeyKeepsItsTemplateText) {
    const std::array<VersionEntry, 2> partial{{{"FileVersion", "2.1"}, {"Support", "Call us"}}};
    const auto texts = Shown([&] { ShowAbout(nullptr, partial); });
    // The version is the one text with a prefix: "2.1" becomes "Version 2.1", while the others are
    // shown as they stand.
    EXPECT_EQ(texts.at(101), "Description");
    EXPECT_EQ(texts.at(102), "Version 2.1");
    EXPECT_EQ(texts.at(103), "CopyRight");
    EXPECT_EQ(texts.at(106), "Call us");
}

TEST_F(AboutBoxTest, OkEndsWithZeroAndClosingWithMinusOne) {
    ui.whenShown("DlgAbout", [&](HeadlessDialog& d) { ui.click(d, platform::IDOK); });
    EXPECT_EQ(ui.runModal(nullptr, DlgAbout, AboutProcedure(ProgramVersionBlock()), 0), 0);
    // A handler is registered again for the second run. Closing gives -1, so a caller can tell it
    // from OK, which gives 0.
    ui.whenShown("DlgAbout", [&](HeadlessDialog& d) { ui.close(d); });
    EXPECT_EQ(ui.runModal(nullptr, DlgAbout, AboutProcedure(ProgramVersionBlock()), 0), -1);
}

}  // namespace
