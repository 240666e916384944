// sprintcheck [FILE]: prints, line by line, what patchscript.asi writes for a patch script
// (default "sprint.txt"): address, kind and bytes, or why a line is skipped, and warnings for
// lines the loader reads differently from how they look (tabs, CR without LF).
// Exit code: 0 every patch line writes as written, 1 some line is skipped or has a warning,
// 2 the file cannot be read (a folder included).
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "patchscript/core/script.h"
#include "tools/sprintcheck/core/line_report.h"

int main(int argc, char** argv) {
    if (argc > 2 || (argc == 2 && (!std::strcmp(argv[1], "-h") || !std::strcmp(argv[1], "--help")))) {
        std::fprintf(stderr, "usage: sprintcheck [sprint.txt]\n");
        return 2;
    }
    const char* path = argc == 2 ? argv[1] : "sprint.txt";
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) {
        std::fprintf(stderr, "sprintcheck: %s: is a folder, not a file (patchscript.asi reads nothing)\n", path);
        return 2;
    }
    std::FILE* probe = std::fopen(path, "rb");
    if (!probe) {
        std::fprintf(stderr, "sprintcheck: %s: cannot be read (patchscript.asi then does nothing)\n", path);
        return 2;
    }
    std::fclose(probe);
    const auto reports = sprintcheck::CheckScript(patchscript::ReadScriptFile(path));
    int writing = 0, skipped = 0, warned = 0;
    for (const auto& r : reports) {
        std::fputs(sprintcheck::FormatReport(r).c_str(), stdout);
        writing += r.status == sprintcheck::LineStatus::kWrites;
        skipped += r.status == sprintcheck::LineStatus::kSkipped;
        warned += !r.warning.empty();
    }
    std::printf("%s: %d line(s) write, %d skipped", path, writing, skipped);
    if (warned) std::printf(", %d with a warning", warned);
    std::printf("\n");
    return skipped || warned ? 1 : 0;
}
