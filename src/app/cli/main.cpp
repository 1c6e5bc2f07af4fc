// kvclone-cli: the program's core from a terminal.
#include <CLI/CLI.hpp>

#include "cli_host.h"
#include "commands.h"
#include "import_export_commands.h"
#include "merge_command.h"
#include "platform/host.h"
#include "radio/c640.h"
#include "resources/version_block.h"

int main(int argc, char** argv) {
    CliHost host;
    platform::setHost(&host);
    C640 radio;
    setTheRadio(&radio);

    CLI::App app{"KV-640 Programmer on the command line"};
    app.set_version_flag("--version", VersionLine("kvclone-cli"));
    app.require_subcommand(1);
    std::string file;

    auto* info = app.add_subcommand(
        "info", "print the header, form, channel count, settings and auto dial of a radio file");
    info->add_option("FILE", file, "radio file")->required();
    auto* create = app.add_subcommand("new", "write a new data set to a radio file");
    create->add_option("FILE", file, "radio file to write")->required();
    std::string target;
    bool dos = false;
    auto* convert =
        app.add_subcommand("convert", "write a radio file of either form in another form");
    convert->add_option("IN", file, "radio file to read")->required();
    convert->add_option("OUT", target, "radio file to write")->required();
    convert->add_flag("--dos", dos, "write the DOS form instead of the standard form");
    auto* list = app.add_subcommand("list", "print the memory list lines of a radio file");
    bool printLines = false;
    list->add_flag("--print", printLines, "the printed listing's lines of programmed channels");
    list->add_option("FILE", file, "radio file")->required();
    auto* summary = app.add_subcommand("summary", "print the rebuilt channel summary records");
    summary->add_option("FILE", file, "radio file")->required();

    auto* exportCmd = app.add_subcommand("export", "write the programmed memory channels as CSV");
    exportCmd->add_option("FILE", file, "radio file")->required();
    exportCmd->add_option("OUT", target, "comma-delimited file to write")->required();
    std::string exportLayout = "own";
    exportCmd
        ->add_option("--layout", exportLayout,
                     "own: the program's columns (default); common: the common channel-list "
                     "layout")
        ->check(CLI::IsMember({"own", "common"}));
    ImportOptions import;
    auto* importCmd = app.add_subcommand("import", "import the lines of a delimited text file");
    importCmd->add_option("FILE", import.radioFile, "radio file to import into")->required();
    importCmd->add_option("IN", import.importFile, "text file to import")->required();
    importCmd->add_option("--out", import.out, "radio file to write")->required();
    importCmd->add_flag("--headers", import.headers, "the first line names the columns");
    importCmd->add_option("--field-sep", import.fieldSeparator, "field separator (default ,)");
    importCmd->add_option("--text-sep", import.textSeparator, "text separator (default \")");
    importCmd->add_option("--map", import.maps, "DEFINITION=COLUMN, e.g. \"Rcv Freq=1\"");
    importCmd->add_option("--start", import.start, "first channel (default: longest free run)");
    auto* lines = importCmd->add_option("--lines", import.lines, "lines as listed, e.g. 1,3,5-9");
    bool all = false;
    importCmd->add_flag("--all", all, "every listed line (the default)")->excludes(lines);
    importCmd
        ->add_option("--layout", import.layout,
                     "auto: the common channel-list layout when the header names it (default); "
                     "common: read that layout, columns in its order without a header")
        ->check(CLI::IsMember({"auto", "common"}));

    MergeCommand merge(app);

    auto* diff = app.add_subcommand("diff", "list every difference between two radio files");
    diff->add_option("A", file, "first radio file")->required();
    diff->add_option("B", target, "second radio file")->required();

    PrintOptions printOptions;
    auto* print = app.add_subcommand("print", "print the listing of a radio file, as text or PDF");
    print->add_option("FILE", printOptions.file, "radio file")->required();
    bool text = false;
    auto* asText =
        print->add_flag("--text", text, "the listing as text on standard output (the default)");
    auto* asPdf = print->add_option("--pdf", printOptions.pdf, "write the pages to this PDF file");
    asText->excludes(asPdf);
    print->add_option("--copies", printOptions.copies, "copies in the PDF, each from page 1")
        ->check(CLI::Range(1, 999))
        ->needs(asPdf);

    TransferOptions transferOptions;
    auto* read = app.add_subcommand("read", "read the radio into a new radio file");
    auto* write = app.add_subcommand("write", "write a radio file into the radio");
    for (auto* transfer : {read, write}) {
        transfer
            ->add_option("--port", transferOptions.port,
                         "COM1..COM9 as the settings map them, or a device")
            ->required();
        transfer->add_option("--retries", transferOptions.retries,
                             "answer Retry to this many questions, then Cancel (default 0)");
        transfer
            ->add_option("--timeout", transferOptions.timeoutSeconds,
                         "give up when nothing has come or gone for this many seconds once the "
                         "transfer has started (default 10)")
            ->check(CLI::PositiveNumber);
    }
    read->add_option("OUT", file, "radio file to write")->required();
    write->add_option("IN", file, "radio file to send")->required();
    write->add_flag("--force", transferOptions.force,
                    "send even when the checks before a write find problems");
    write->add_flag("--verify", transferOptions.verify,
                    "read the radio back after the write and compare it with IN");
    auto* backups = app.add_subcommand(
        "backups", "list the backups of the data read from the radio, with their channel counts");

    auto* sort = AddSortCommand(app);

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        const int status = app.exit(e);
        return status == 0 ? 0 : 2;  // bad usage
    }
    if (*info) return CmdInfo(file);
    if (*create) return CmdNew(file);
    if (*convert) return CmdConvert(file, target, dos);
    if (*list) return CmdList(file, printLines);
    if (*summary) return CmdSummary(file);
    if (*exportCmd) return CmdExport(file, target, exportLayout);
    if (*importCmd) return CmdImport(import);
    if (merge.chosen()) return merge.run();
    if (*diff) return CmdDiff(file, target);
    if (*backups) return CmdBackups();
    if (*print) return CmdPrint(printOptions);
    if (*read) return CmdRead(transferOptions, file);
    if (*write) return CmdWrite(transferOptions, file);
    if (*sort) return RunSortCommand();
    return 2;
}
