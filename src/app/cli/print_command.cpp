// kvclone-cli print: the printed listing of a radio file, as text or as a PDF file printed
// through the program's own page loop.
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#include "model/image_map.h"
#include "platform/qt/qt_paged_job.h"
#include "platform/text_encoding.h"
#include "print/print_listing.h"
#include "radio/radio.h"
#include "subcommands.h"

namespace {

struct PrintOptions {
    std::string file;
    std::string pdf;     // the PDF file to write ("-": standard output); empty: the listing as text
    bool text = false;   // --text, which says what no --pdf says
    bool names = false;  // each channel's name and AM or FM too
    int copies = 1;
};

int CmdPrint(CRadio& radio, const PrintOptions& options) {
    if (!LoadRadioFile(radio, options.file)) return 1;
    radio.file.fileTitle = std::filesystem::path(options.file).filename().string();
    const auto list = radio.PrintChannels(options.names);
    if (!list) return 1;
    if (options.pdf.empty()) {
        std::size_t pos = 0;
        for (std::string_view line; list->next(pos, line);)
            std::cout << platform::ProgramLineToUtf8(line) << '\n';
        return 0;
    }
    const auto job = platform::qt::createPdfPrintJob(OutputPath(options.pdf), options.copies);
    return PrintDocument(radio, nullptr, *job, *list) ? 0 : 1;
}

}  // namespace

void AddPrintCommand(Subcommands& commands) {
    auto options = std::make_shared<PrintOptions>();
    auto* print = commands.add("print", "print the listing of a radio file, as text or PDF",
                               [options](CRadio& radio) { return CmdPrint(radio, *options); });
    print->add_option("FILE", options->file, "radio file")->required();
    auto* asText = print->add_flag("--text", options->text,
                                   "the listing as text on standard output (the default)");
    auto* asPdf = print
                      ->add_option("--pdf", options->pdf,
                                   "write the pages to this PDF file (- for standard output)")
                      ->check(CLI::Validator(NamedOutput, "OUT"));
    asText->excludes(asPdf);
    print->add_flag("--names", options->names, "each channel's name and AM or FM too");
    print->add_option("--copies", options->copies, "copies in the PDF, each from page 1")
        ->check(CLI::Range(1, 999))
        ->needs(asPdf);
}
