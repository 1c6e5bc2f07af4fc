#pragma once
// A radio object with a main window and a directory of its own for the files a test makes.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "support/file_bytes.h"
#include "support/radio_fixture.h"

class FilesTest : public RadioTest {
  protected:
    FilesTest();
    ~FilesTest() override;

    std::string PathOf(const std::string& name) const { return (dir / name).string(); }
    std::string WriteFile(const std::string& name, const Bytes& bytes) const;
    std::string WriteFile(const std::string& name, const std::string& text) const;

    // A standard radio file of this program: new header, default image, a comment in slot 0.
    Bytes StandardFile() const;
    // What a file dialog gives for this name (which may lead with a folder) in the test's
    // directory.
    platform::FileDialogResult Choice(const std::string& name, int filterIndex = 1) const;
    std::string Caption() const { return radio->windows.main->caption(); }
    const std::string& LastMessage() const { return ui.messages.back().text; }

    std::filesystem::path dir;
};
