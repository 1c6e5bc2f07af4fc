#pragma once
// A new data set with a directory of its own for import and export files, and import settings of
// its own.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "exchange/stored_channel.h"
#include "exchange/import_settings.h"
#include "platform/headless/headless_windows.h"
#include "support/radio_fixture.h"

using platform::HeadlessDialog;
using Script = std::function<void(HeadlessDialog&)>;

class ExchangeTest : public RadioTest {
  protected:
    ExchangeTest();
    ~ExchangeTest() override;

    std::string PathOf(const std::string& name) const { return (dir / name).string(); }
    std::string WriteFile(const std::string& name, const std::string& text) const;
    std::string ReadFile(const std::string& path) const;
    // What the file dialog gives for a file of the test's directory.
    platform::FileDialogResult Choice(const std::string& name) const;

    // The field map from "Rcv Freq=1,Tx Freq=2"-like pairs of definition and column.
    void Map(const std::vector<std::pair<int, int>>& columns);
    // The record bytes of a channel in TransferBuffer, as "14 65 20 00 06 00 08 40".
    std::string RecordOf(int index);
    // Marks channels first..last (numbers from 1) programmed in both buffers.
    void Use(int first, int last);

    // Writes a record (8 bytes as text) and a comment into RadioBuffer, programmed.
    void Program(int index, const std::string& bytes, const std::string& comment = "");
    // The whole Import command on a file of the test's directory, the first line a header when
    // asked; the column assignment is accepted as it opens, and play plays "Select Frequency".
    void Import(const std::string& name, bool headers, const Script& play);
    // Select Frequency: every line from channel start, then OK.
    static Script TakeAllFrom(int start);

    std::filesystem::path dir;
};
