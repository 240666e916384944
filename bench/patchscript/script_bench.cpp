// A 32767-line patch file: reading it once and applying every line, against re-opening and
// re-reading the file before every line (count, then read up to the line), as a loader that
// numbers its lines by re-reading does.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "patchscript/core/script.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::size_t kLines = patchscript::kMaxLines;
constexpr std::uint32_t kMemorySize = 1u << 20;

std::vector<std::uint8_t> g_memory(kMemorySize);

void Apply(const patchscript::PatchWrite& w) {
    for (std::size_t i = 0; i < w.bytes.size(); ++i) g_memory[(w.address + i) & (kMemorySize - 1)] = w.bytes[i];
}

std::string MakeScript() {
    static const char* const kValues[] = {"0x90", "100 4", "-1 2", "P 5", "L 3", "1.5", "1,0x100", "\"text\" 8"};
    std::string text = "# generated\r\n";
    char line[64];
    for (std::size_t i = 1; i < kLines; ++i) {
        std::snprintf(line, sizeof line, "0x%08zX %s\r\n", 0x401000 + (i * 16) % 0xF0000, kValues[i % 8]);
        text += line;
    }
    return text;
}

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// Line-numbered reading: lines come back one at a time from a fresh open of the file.
std::size_t CountLines(const char* path) {
    std::FILE* f = std::fopen(path, "r");
    if (!f) return 0;
    char buffer[512];
    std::size_t count = 0;
    while (std::fgets(buffer, sizeof buffer, f)) ++count;
    std::fclose(f);
    return count;
}

std::string ReadLine(const char* path, std::size_t number) {
    std::FILE* f = std::fopen(path, "r");
    if (!f) return {};
    char buffer[512] = {};
    for (std::size_t n = 0; n < number && std::fgets(buffer, sizeof buffer, f); ++n) {
    }
    std::fclose(f);
    std::string line = buffer;
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    return line;
}

// Runs the re-reading loader for the first `limit` lines.
void RereadingLoader(const char* path, std::size_t limit) {
    for (std::size_t number = 1; number <= limit && number <= CountLines(path); ++number) {
        for (const auto& w : patchscript::ParseLine(ReadLine(path, number))) Apply(w);
    }
}

}  // namespace

int main(int argc, char** argv) {
    const bool full = argc > 1 && std::string(argv[1]) == "--full";
    const std::string script = MakeScript();
    char path[] = "/tmp/sprint_benchXXXXXX";
    const int fd = mkstemp(path);
    std::FILE* f = fdopen(fd, "wb");
    std::fwrite(script.data(), 1, script.size(), f);
    std::fclose(f);
    std::printf("script: %zu lines, %zu bytes\n", kLines, script.size());

    constexpr int kRuns = 20;
    std::size_t writes = 0;
    auto start = Clock::now();
    for (int run = 0; run < kRuns; ++run) {
        const std::string text = patchscript::ReadScriptFile(path);
        patchscript::RunScript(text, [&](const patchscript::PatchWrite& w) { Apply(w); ++writes; });
    }
    const double once = Seconds(Clock::now() - start) / kRuns;
    std::printf("read once:            %8.2f ms per run (%zu writes per run)\n", once * 1e3, writes / kRuns);

    start = Clock::now();
    for (int run = 0; run < kRuns; ++run) CountLines(path);
    const double count = Seconds(Clock::now() - start) / kRuns;

    constexpr std::size_t kSample = 1000;
    start = Clock::now();
    RereadingLoader(path, kSample);
    const double sample = Seconds(Clock::now() - start);
    // Each line costs one full count plus a read up to the line: n * count * 1.5 for all n lines.
    const double predictedSample = kSample * count + count * kSample * kSample / (2.0 * kLines);
    const double predictedFull = kLines * count * 1.5;
    std::printf("re-read per line:     %8.2f s for the first %zu lines (model %.2f s)\n", sample, kSample,
                predictedSample);
    std::printf("re-read per line:     %8.1f s estimated for all %zu lines (one count pass %.3f ms)\n",
                predictedFull, kLines, count * 1e3);
    if (full) {
        start = Clock::now();
        RereadingLoader(path, kLines);
        std::printf("re-read per line:     %8.1f s measured for all lines\n", Seconds(Clock::now() - start));
    }
    std::printf("speed-up:             %8.0fx\n", predictedFull / once);
    std::remove(path);
    return 0;
}
