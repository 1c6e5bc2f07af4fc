/*
 * Gives file tests a main window and a directory of their own, removed with the test object, and
 * builds in memory the bytes and dialog results they work on.
 */
#include "files_fixture.h"

#include <cstring>

#include "model/image_map.h"
#include "model/radio_file_header.h"
#include "platform/headless/headless_windows.h"
#include "support/test_folder.h"

FilesTest::FilesTest() : dir(NewTestFolder("kvclone-files-")) {
    ui.registerWindowClass({"KV640MainWin", "MainIcon", nullptr, {}});
    radio->windows.main = ui.createMainWindow("KV640MainWin", "");
}

FilesTest::~FilesTest() {
    std::filesystem::remove_all(dir);
}

std::string FilesTest::WriteFile(const std::string& name, const Bytes& bytes) const {
    return WriteFileBytes(PathOf(name), bytes);
}

std::string FilesTest::WriteFile(const std::string& name, const std::string& text) const {
    return WriteFile(name, Bytes(text.begin(), text.end()));
}

Bytes FilesTest::StandardFile() const {
    Bytes block(layout::kBlockSize);
    WriteNewHeader(block.data());
    radio->LoadDefaultImage(ImageOf(block.data()));
    // Copies the eight letters without a terminator, so the zero fill of the new block has to end
    // the text.
    std::memcpy(block.data() + layout::kCommentOffset, "Repeater", 8);
    radio->BuildChannelSummary(block.data());  // as a saved file holds it
    return block;
}

platform::FileDialogResult FilesTest::Choice(const std::string& name, int filterIndex) const {
    const std::string path = PathOf(name);
    const std::string title = std::filesystem::path(path).filename().string();
    // The last field is where the title starts in the path: a 30-character path ending in
    // radio.kvf gives 30 - 9 = 21.
    return {true, path, title, filterIndex, static_cast<int>(path.size() - title.size())};
}
