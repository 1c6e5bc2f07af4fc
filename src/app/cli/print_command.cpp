// kvclone-cli print: the printed listing of a radio file, as text or as a PDF file printed
// through the program's own page loop.
#include <filesystem>
#include <iostream>

#include "commands.h"
#include "model/image_map.h"
#include "platform/qt/qt_printer.h"
#include "print/print_listing.h"
#include "radio/radio.h"

int CmdPrint(const PrintOptions& options) {
    CRadio& radio = theRadio();
    if (!radio.ReadRadioFile(nullptr, TransferBuffer, options.file)) return 1;
    CopyTransferToRadio();
    radio.BuildChannelSummary(RadioBuffer);
    radio.fileTitle = std::filesystem::path(options.file).filename().string();
    const auto list = radio.PrintChannels();
    if (!list) return 1;
    if (options.pdf.empty()) {
        std::size_t pos = 0;
        for (std::string_view line; list->next(pos, line);) std::cout << line << '\n';
        return 0;
    }
    const auto job = platform::qt::createPdfPrintJob(options.pdf, options.copies);
    return PrintDocument(radio, nullptr, *job, *list) ? 0 : 1;
}
