#pragma once
// The commands of kvclone-cli. Each returns the process exit status: 0 done, 1 failed.
#include <string>

int CmdInfo(const std::string& file);
int CmdNew(const std::string& file);
