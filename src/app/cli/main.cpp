// kvclone-cli: the program's core from a terminal.
#include <CLI/CLI.hpp>

#include "cli_host.h"
#include "commands.h"
#include "platform/host.h"
#include "radio/c640.h"

int main(int argc, char** argv) {
    CliHost host;
    platform::setHost(&host);
    C640 radio;
    setTheRadio(&radio);

    CLI::App app{"KV-640 Programmer on the command line"};
    app.require_subcommand(1);
    std::string file;

    auto* info =
        app.add_subcommand("info", "print the header, form and channel count of a radio file");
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

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        const int status = app.exit(e);
        return status == 0 ? 0 : 2;  // bad usage
    }
    if (*info) return CmdInfo(file);
    if (*create) return CmdNew(file);
    if (*convert) return CmdConvert(file, target, dos);
    return 2;
}
