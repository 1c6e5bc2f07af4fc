// The parts of the data that the program never reads come back from the radio, a file or an edit
// exactly as they went in.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "model/image_map.h"
#include "model/radio_file_header.h"
#include "platform/headless/headless_windows.h"
#include "resources/dialogs.h"
#include "resources/menu.h"
#include "shell/main_window_procedures.h"
#include "shell/menu_commands.h"
#include "support/file_bytes.h"
#include "support/radio_fixture.h"

namespace {

struct Area {
    // Counted from the start of the block, not of the image, which begins at 2100: {2100 + 1296,
    // 24} covers block bytes 3396 to 3419.
    int offset;  // in the block
    int size;
};

// Image areas never read or written, and the block's reserved bytes after the image.
const Area kUntouched[] = {
    {2100 + 1296, 24}, {2100 + 1360, 160}, {2100 + 1682, 3}, {2100 + 1690, 38}, {2100 + 1855, 1},
    {2100 + 1888, 64}, {2100 + 1952, 8},   {2100 + 1976, 8}, {4084, 20},
};

// Opens the main window and then the panel as its child, so that menu commands run as they do in
// the program. The process id in the directory name keeps test runs at the same time apart.
class UntouchedAreasTest : public RadioTest {
  protected:
    UntouchedAreasTest()
        : dir(std::filesystem::temp_directory_path() /
              ("kvclone-untouched-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(dir);
        OpenMainWindow();
        radio->windows.panel = ui.createModeless(radio->windows.main, DlgMain, [this](platform::Dialog& d, const platform::Message& m) { return DLGPROCMAIN(*radio, d, m); }, 0);
    }
    ~UntouchedAreasTest() override { std::filesystem::remove_all(dir); }

    std::filesystem::path dir;
};

TEST_F(UntouchedAreasTest, SurviveOpenEditAndSave) {
    radio->ResetData();
    Bytes file(data.RadioBuffer, data.RadioBuffer + layout::kBlockSize);
    // The pattern changes from byte to byte (a5, a4, a7, ...), so an area that was cleared, filled
    // or shifted would not compare equal.
    for (const Area& a : kUntouched)
        for (int i = 0; i < a.size; ++i) file[a.offset + i] = static_cast<std::uint8_t>(0xa5 ^ i);
    radio->BuildChannelSummary(file.data());
    const auto path = dir / "radio.kvf";
    // The stream is a temporary, closed at the end of this statement, so the whole file is on disk
    // before Open reads it.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(file.data()),
               static_cast<std::streamsize>(file.size()));

    const std::string name = path.string();
    // "radio.kvf" has nine characters, so size() - 9 is where the file name starts in the path.
    ui.chooseFileAs({true, name, "radio.kvf", 1, static_cast<int>(name.size() - 9)});
    DispatchCommand(*radio, program, *radio->windows.main, CmdOpen);
    ASSERT_TRUE(ui.messages.empty());

    // Set up before the command, because the dialog opens and is answered while DispatchCommand
    // runs.
    ui.whenShown("DlgEditMemory", [&](platform::HeadlessDialog& d) {
        ui.type(d, IdcReceive, "145.500");
        ui.click(d, platform::IDOK);
    });
    DispatchCommand(*radio, program, *radio->windows.main, CmdVfo144);
    ASSERT_TRUE(radio->file.modified);
    DispatchCommand(*radio, program, *radio->windows.main, CmdSave);
    ASSERT_TRUE(ui.messages.empty());

    const Bytes saved = ReadFileBytes(path);
    ASSERT_EQ(saved.size(), file.size());
    for (const Area& a : kUntouched)
        EXPECT_TRUE(std::equal(saved.begin() + a.offset, saved.begin() + a.offset + a.size,
                               file.begin() + a.offset))
            << "block offset " << a.offset;
    // Shows that the edit did reach the file; otherwise an unchanged copy would pass the
    // comparisons above.
    EXPECT_NE(Hex(saved.data() + 2100 + 1328, 8), Hex(file.data() + 2100 + 1328, 8));
}

}  // namespace
