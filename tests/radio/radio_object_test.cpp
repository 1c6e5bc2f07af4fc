/*
 * Checks what a C640 takes from its surroundings when it is constructed: the data directory from
 * the profile, the help path from the program's module path, and the fixed names and starting
 * indexes it gives itself. The profile and the module path belong to the fixture's ui, so a test
 * sets them first and then builds a C640 of its own.
 */
#include <gtest/gtest.h>

#include <optional>

#include "radio/port_setting.h"
#include "support/radio_fixture.h"

namespace {

struct SettingsCase {
    std::optional<std::string> com;  // nullopt: no such key
    std::optional<std::string> dataDir;
    int port;
    std::string expectedDir;
};

class ReadSettingsTest : public RadioTest, public ::testing::WithParamInterface<SettingsCase> {};

TEST_P(ReadSettingsTest, ReadsPortAndDataDirectory) {
    const SettingsCase& c = GetParam();
    if (c.com) ui.memoryProfile.writeString("KV-640 Programmer", "Com", *c.com);
    if (c.dataDir) ui.memoryProfile.writeString("KV-640 Programmer", "DataDir", *c.dataDir);
    // Built after the writes, because the constructor reads the data directory.
    C640 fresh(data);
    EXPECT_EQ(ConfiguredPortNumber(fresh.settingsSection), c.port);
    EXPECT_EQ(fresh.file.dataDir, c.expectedDir);
}

// Text that is not a plain number gives port 0, as a missing key does: "COM2" and "-4" both end
// there. A directory of 150 characters comes back as 112.
INSTANTIATE_TEST_SUITE_P(Profile, ReadSettingsTest,
                         ::testing::Values(SettingsCase{std::nullopt, std::nullopt, 0, ""},
                                           SettingsCase{"3", "/home/ham", 3, "/home/ham"},
                                           SettingsCase{"COM2", std::nullopt, 0, ""},
                                           SettingsCase{"-4", std::nullopt, 0, ""},
                                           SettingsCase{"12", std::nullopt, 12, ""},
                                           SettingsCase{"1", std::string(150, 'd'), 1,
                                                        std::string(112, 'd')}));

TEST_F(RadioTest, ModelFieldsAndSettingsSection) {
    EXPECT_EQ(radio->windowClassName, "KV640MainWin");
    EXPECT_EQ(radio->title, "KV-640 Programmer");
    EXPECT_EQ(radio->settingsSection, "KV-640 Programmer");
    EXPECT_EQ(radio->modelName, "KV-640");
    EXPECT_EQ(radio->modelCode, "18930001");
    EXPECT_EQ(radio->dataDirKey, "DataDir");
    EXPECT_EQ(radio->lastEdit.decoderToneIndex, 8);
    EXPECT_EQ(radio->lastEdit.encoderToneIndex, 8);
    EXPECT_EQ(radio->lastEdit.offsetStepIndex, 0);
}

TEST_F(RadioTest, HelpFileSitsBesideTheProgram) {
    struct {
        std::string module;
        std::string help;
    } cases[] = {
        {"/opt/kvclone/bin/kvclone", "/opt/kvclone/bin/KVCLONE.hlp"},
        {"C:\\KVCLONE\\KVCLONE.EXE", "C:\\KVCLONE\\KVCLONE.hlp"},
        {"kvclone", "KVCLONE.hlp"},
        {"", "KVCLONE.hlp"},
    };
    for (const auto& c : cases) {
        ui.modulePathValue = c.module;
        EXPECT_EQ(C640(data).helpPath, c.help) << c.module;
    }
}

}  // namespace
