#pragma once
// kvclone-cli merge: File > Merge from the command line, the dialog played with the options.
#include <CLI/CLI.hpp>
#include <optional>
#include <string>

class MergeCommand {
  public:
    explicit MergeCommand(CLI::App& app);
    bool chosen() const { return command_->parsed(); }
    // The exit status: 0 merged and written, 1 refused or failed.
    int run() const;

  private:
    CLI::App* command_;
    std::string file_;
    std::string source_;
    std::string out_;
    std::optional<std::string> start_;  // the dialog's own choice when not given
    std::optional<std::string> key_;    // Use Key with this key
    bool overwrite_ = false;
    bool hamOnly_ = false;
};
