#include <cstdint>
#include <fstream>
#include <iostream>
#include <vector>

#include "commands.h"
#include "files/radio_file_header.h"
#include "model/image_map.h"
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

}  // namespace

int CmdInfo(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        std::cerr << "Cannot open file:\n" << file << '\n';
        return 1;
    }
    std::vector<std::uint8_t> block(layout::kBlockSize);
    in.read(reinterpret_cast<char*>(block.data()), layout::kBlockSize);
    if (in.gcount() < layout::kHeaderSize) {
        std::cerr << "Not a radio data file:\n" << file << '\n';
        return 1;
    }
    PrintHeader(ReadHeader(block.data()));
    PrintSettingsReport(std::cout, block.data());
    return 0;
}
