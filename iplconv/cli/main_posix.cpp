// The Linux build of the command line.
#include <cstdio>

#include "command_line.h"

int main(int argc, char** argv) {
    return iplconv::RunCommandLine(std::vector<std::string>(argv + 1, argv + argc), stdin, stdout,
                                   stderr);
}
