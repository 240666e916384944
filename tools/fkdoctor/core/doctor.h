// fkdoctor's checks of a game folder and its mission INIs. Reads files only.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "findings.h"

namespace fkdoctor {

struct DoctorOptions {
    std::filesystem::path gameFolder;
    std::vector<std::filesystem::path> missions;  // as named on the command line
    bool underWine = false;                       // add the DLL override hint to the loader line
};

Findings RunDoctor(const DoctorOptions& options);

}  // namespace fkdoctor
