// The command-line mode: "iplconv decompile IN OUT" and "iplconv compile IN OUT".
#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace iplconv {

enum ExitCode : int {
    kExitSuccess = 0,
    kExitFailure = 1,  // unreadable input, conversion error, output not written
    kExitUsage = 2,
};

// `args` without the program name. Errors go to `err` as "iplconv: FILE[:LINE]: message".
int RunCommandLine(const std::vector<std::string>& args, std::FILE* in, std::FILE* out,
                   std::FILE* err);

}  // namespace iplconv
