#pragma once
// kvclone-cli run as a user would, on a new radio file radio.kvf in the test's folder.
#include <cstdlib>
#include <string>

#include "exchange_fixture.h"
#include "support/cli_runner.h"

class CliExchangeFixture : public ExchangeTest {
  protected:
    CliExchangeFixture() {
        setenv("KVCLONE_INI", PathOf("kvclone.ini").c_str(), 1);
        EXPECT_EQ(Cli("new " + PathOf("radio.kvf")), 0) << errors;
    }
    ~CliExchangeFixture() override { unsetenv("KVCLONE_INI"); }
    int Cli(const std::string& arguments) {
        const CliResult run = RunCli(arguments);
        out = run.out;
        errors = run.err;
        return run.status;
    }
    // Imports a file of the test's folder into radio.kvf, written as new.kvf.
    int Import(const std::string& file, const std::string& options) {
        return Cli("import " + PathOf("radio.kvf") + " " + PathOf(file) + " --out " +
                   PathOf("new.kvf") + " " + options);
    }
    // The memory list line of a channel number of new.kvf.
    std::string Listed(int channel) {
        EXPECT_EQ(Cli("list " + PathOf("new.kvf")), 0) << errors;
        std::size_t at = 0;
        for (int n = 1; n < channel; ++n) at = out.find('\n', at) + 1;
        return out.substr(at, out.find('\n', at) - at);
    }
    std::string out;
    std::string errors;
};
