// fkdoctor GAME_FOLDER [MISSION.ini ...]: reads a game folder and mission INIs, changes nothing,
// and prints one line per finding ("ok:", "warn:" or "error:") and a summary line.
// Exit code: 0 no error, 1 at least one error, 2 wrong arguments.
#include <cstdio>
#include <exception>
#include <string>
#include <filesystem>
#include <system_error>

#include "tools/fkdoctor/core/doctor.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

// Wine runs Windows programs on Linux; there the game needs a DLL override for its ASI loader.
bool RunningOnLinux() {
#ifdef _WIN32
    const HMODULE ntdll = GetModuleHandleA("ntdll.dll");
    return ntdll && GetProcAddress(ntdll, "wine_get_version");
#else
    return true;
#endif
}

}  // namespace

int main(int argc, char** argv) {
    std::error_code error;
    if (argc < 2 || !std::filesystem::is_directory(argv[1], error)) {
        std::fprintf(stderr, "usage: fkdoctor GAME_FOLDER [MISSION.ini ...]\n");
        if (argc >= 2) std::fprintf(stderr, "fkdoctor: %s: not a folder\n", argv[1]);
        return 2;
    }
    fkdoctor::DoctorOptions options;
    options.gameFolder = argv[1];
    for (int i = 2; i < argc; ++i) options.missions.emplace_back(argv[i]);
    options.underWine = RunningOnLinux();
    fkdoctor::Findings findings;
    try {
        findings = fkdoctor::RunDoctor(options);
    } catch (const std::exception& e) {
        // A name the system cannot convert, or memory running out: say so instead of ending silently.
        findings.Error(std::string("the check stopped: ") + e.what());
    }
    for (const fkdoctor::Finding& f : findings.All()) std::printf("%s\n", fkdoctor::FormatFinding(f).c_str());
    std::printf("%s\n", fkdoctor::FormatSummary(findings).c_str());
    return findings.Count(fkdoctor::Level::kError) ? 1 : 0;
}
