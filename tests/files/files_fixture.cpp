#include "files_fixture.h"

#include <unistd.h>

#include <cstring>
#include <fstream>

#include "files/radio_file_header.h"
#include "model/image_map.h"
#include "platform/headless/headless_windows.h"

FilesTest::FilesTest() {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    dir = std::filesystem::temp_directory_path() /
          (std::string("kvclone-files-") + test->test_suite_name() + "-" + test->name() + "-" +
           std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    ui.registerWindowClass({"KV640MainWin", "MainIcon", nullptr, {}});
    appWindows().main = ui.createMainWindow("KV640MainWin", "");
}

FilesTest::~FilesTest() {
    std::filesystem::remove_all(dir);
}

std::string FilesTest::WriteFile(const std::string& name, const Bytes& bytes) const {
    const std::string path = PathOf(name);
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()));
    return path;
}

std::string FilesTest::WriteFile(const std::string& name, const std::string& text) const {
    return WriteFile(name, Bytes(text.begin(), text.end()));
}

Bytes FilesTest::StandardFile() const {
    Bytes block(layout::kBlockSize);
    WriteNewHeader(block.data());
    radio->LoadDefaultImage(ImageOf(block.data()));
    std::memcpy(block.data() + layout::kCommentOffset, "Repeater", 8);
    radio->BuildChannelSummary(block.data());  // as a saved file holds it
    return block;
}

platform::FileDialogResult FilesTest::Choice(const std::string& name, int filterIndex) const {
    const std::string path = PathOf(name);
    const std::string title = std::filesystem::path(path).filename().string();
    return {true, path, title, filterIndex, static_cast<int>(path.size() - title.size())};
}
