#include <cstdint>
#include <iostream>
#include <memory>
#include <vector>

#include "subcommands.h"
#include "model/radio_file_header.h"
#include "files/radio_file_reader.h"
#include "model/image_map.h"
#include "radio/radio.h"
#include "settings_report.h"

namespace {

void PrintHeader(const RadioFileHeader& h) {
    std::cout << "magic: " << h.magic << '\n'
              << "version: " << h.version << '\n'
              << "model tag: " << h.modelTag << '\n'
              << "layout revision: " << h.layoutRevision << '\n'
              << "file size: " << h.fileSize << '\n'
              << "model name: " << h.modelName << '\n'
              << "channel count: " << h.channelCount << '\n'
              << "summary record size: " << h.summaryRecordSize << '\n'
              << "name size: " << h.nameSize << '\n'
              << "comment size: " << h.commentSize << '\n'
              << "summary offset: " << h.summaryOffset << '\n'
              << "name offset: " << h.nameOffset << '\n'
              << "comment offset: " << h.commentOffset << '\n'
              << "image offset: " << h.imageOffset << '\n';
}

void PrintForm(RadioFileForm form) {
    std::cout << "form: " << (form == RadioFileForm::Dos ? "DOS" : "standard") << '\n';
}

void PrintProgrammedChannels(CRadio& radio, const std::uint8_t* block) {
    int used = 0;
    for (int i = 0; i < radio.ChannelCount(block); ++i) used += radio.IsChannelUsed(block, i);
    std::cout << "programmed channels: " << used << '\n';
}

int CmdInfo(const std::string& file) {
    CRadio& radio = theRadio();
    std::vector<std::uint8_t> block(layout::kBlockSize);
    RadioFileForm form;
    if (!ReadRadioFileOfForm(radio, nullptr, block.data(), file, form)) return 1;
    PrintHeader(ReadHeader(block.data()));
    PrintForm(form);
    PrintProgrammedChannels(radio, block.data());
    PrintSettingsReport(std::cout, block.data());
    return 0;
}

}  // namespace

void AddInfoCommand(Subcommands& commands) {
    auto file = std::make_shared<std::string>();
    auto* info = commands.add(
        "info", "print the header, form, channel count, settings and auto dial of a radio file",
        [file] { return CmdInfo(*file); });
    info->add_option("FILE", *file, "radio file")->required();
}
