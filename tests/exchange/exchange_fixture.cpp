/*
 * Gives import and export tests a fresh data set, a temporary folder and shortcuts for driving the
 * dialogs. Tests put channels into the buffers with Program or Use and files into the folder with
 * WriteFile, run a command, then read back records or files. Import queues its dialog scripts
 * first and then runs the command. Channel indexes count from 0, while Use and TakeAllFrom take
 * channel numbers from 1.
 */
#include "exchange_fixture.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>

#include "exchange/exchange_commands.h"
#include "model/image_map.h"
#include "resources/dialogs.h"
#include "support/test_folder.h"

ExchangeTest::ExchangeTest() {
    radio->ResetData();
    std::memcpy(data.TransferBuffer, data.RadioBuffer, sizeof data.TransferBuffer);
    dir = NewTestFolder("importexport-");
}

ExchangeTest::~ExchangeTest() {
    // The import file is closed before its folder is removed, since Windows does not delete a file
    // that is open.
    exchange.import.file.close();
    std::filesystem::remove_all(dir);
}

std::string ExchangeTest::WriteFile(const std::string& name, const std::string& text) const {
    // Binary mode keeps CR LF as given. The temporary stream closes at the end of the statement,
    // so the file is complete when the path is returned.
    std::ofstream(PathOf(name), std::ios::binary) << text;
    return PathOf(name);
}

std::string ExchangeTest::ReadFile(const std::string& path) const {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

platform::FileDialogResult ExchangeTest::Choice(const std::string& name) const {
    const std::string path = PathOf(name);
    // The last value is where the file name starts within the path.
    return {true, path, name, 1, static_cast<int>(path.size() - name.size())};
}

void ExchangeTest::Map(const std::vector<std::pair<int, int>>& columns) {
    // Definitions not listed go back to 0, so no earlier assignment remains.
    exchange.import.fieldMap.fill(0);
    for (const auto& [definition, column] : columns) exchange.import.fieldMap[definition] = column;
}

std::string ExchangeTest::RecordOf(int index) {
    return Hex(radio->ChannelRecord(data.TransferBuffer, index), 8);
}

void ExchangeTest::Use(int first, int last) {
    for (int n = first; n <= last; ++n)
        for (std::uint8_t* block : {data.RadioBuffer, data.TransferBuffer})
            radio->SetChannelUsed(block, n - 1, 1);
}

void ExchangeTest::Program(int index, const std::string& bytes, const std::string& comment) {
    std::istringstream in(bytes);
    std::uint8_t* rec = radio->ChannelRecord(data.RadioBuffer, index);
    for (int i = 0; i < 8; ++i) {
        // Starts at 0, so bytes missing from a short text are written as zero.
        unsigned value = 0;
        in >> std::hex >> value;
        rec[i] = static_cast<std::uint8_t>(value);
    }
    radio->SetChannelUsed(data.RadioBuffer, index, 1);
    radio->SetChannelComment(data.RadioBuffer, index, comment);
}

void ExchangeTest::Import(const std::string& name, bool headers, const Script& play) {
    ui.chooseFileAs(Choice(name));
    ui.whenShown("DlgImport", [this, headers](HeadlessDialog& d) {
        ui.click(d, IdcImportBrowse);
        if (headers) ui.click(d, IdcFirstLineHeaders);
        ui.click(d, platform::IDOK);
    });
    ui.whenShown("DlgImportList", [this](HeadlessDialog& d) { ui.click(d, platform::IDOK); });
    ui.whenShown("DlgSelectList", play);
    RunImport(*radio, exchange.import);
}

Script ExchangeTest::TakeAllFrom(int start) {
    return [start](HeadlessDialog& d) {
        d.setText(IdcStartingMemory, std::to_string(start));
        d.selectItems(IdcImportLines, 0, d.itemCount(IdcImportLines) - 1, true);
        d.deliver(platform::Command{platform::IDOK, platform::Notify::Clicked});
    };
}
