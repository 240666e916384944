// Decompile and compile throughput on a file of one million instances, beside two floors measured
// in the same run: copying the binary image (memcpy) and formatting its floats with
// snprintf("%.5f").
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <random>

#include "core/ipl_binary.h"
#include "core/ipl_text.h"

namespace {

using namespace iplconv;

constexpr std::size_t kInstances = 1000000;
constexpr int kRuns = 3;

IplBinary MakeFile() {
    std::mt19937 rng(1);
    std::uniform_real_distribution<float> map(-3000.0f, 3000.0f);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    IplBinary ipl;
    ipl.instances.resize(kInstances);
    for (IplInstRecord& r : ipl.instances) {
        r = {map(rng), map(rng), map(rng) / 10, unit(rng), unit(rng), unit(rng), unit(rng),
             static_cast<std::int32_t>(rng() % 20000), static_cast<std::int32_t>(rng() % 20),
             (rng() % 4 == 0) ? static_cast<std::int32_t>(rng() % kInstances) : -1};
    }
    ipl.header.noii = static_cast<std::int32_t>(kInstances);
    ipl.header.offii = 76;
    ipl.header.offpc = static_cast<std::int32_t>(76 + 40 * kInstances);
    return ipl;
}

// Best of kRuns, in seconds.
double Time(const std::function<void()>& work) {
    double best = 1e30;
    for (int run = 0; run < kRuns; ++run) {
        const auto start = std::chrono::steady_clock::now();
        work();
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        if (took.count() < best) best = took.count();
    }
    return best;
}

double MB(std::size_t bytes) { return static_cast<double>(bytes) / 1e6; }

}  // namespace

int main() {
    const std::vector<unsigned char> binary = WriteBinaryIpl(MakeFile());
    std::string text;
    std::size_t sink = 0;

    std::vector<unsigned char> copy(binary.size());
    const double memcpyTime = Time([&] {
        std::memcpy(copy.data(), binary.data(), binary.size());
        sink += copy[copy.size() / 2];
    });

    IplBinary parsed;
    IplError error;
    ReadBinaryIpl(binary.data(), binary.size(), parsed, error);
    std::string formatted;
    const double snprintfTime = Time([&] {
        formatted.clear();
        char buffer[64];
        for (const IplInstRecord& r : parsed.instances) {
            for (float f : {r.posX, r.posY, r.posZ, r.rotX, r.rotY, r.rotZ, r.rotW}) {
                const int n = std::snprintf(buffer, sizeof(buffer), "%.5f", static_cast<double>(f));
                formatted.append(buffer, static_cast<std::size_t>(n));
            }
        }
    });

    const double decompileTime = Time([&] {
        IplBinary ipl;
        IplError e;
        if (!ReadBinaryIpl(binary.data(), binary.size(), ipl, e)) std::abort();
        text = WriteTextIpl(ipl);
    });

    std::vector<unsigned char> compiled;
    const double compileTime = Time([&] {
        IplBinary ipl;
        IplError e;
        if (!ParseTextIpl(SplitTextLines(text), ipl, e)) std::abort();
        compiled = WriteBinaryIpl(ipl);
    });

    std::printf("iplconv throughput: %zu instances, binary %.1f MB, text %.1f MB (best of %d)\n",
                kInstances, MB(binary.size()), MB(text.size()), kRuns);
    std::printf("  floor memcpy of the binary:       %9.1f MB/s\n", MB(binary.size()) / memcpyTime);
    std::printf("  floor snprintf(\"%%.5f\") floats:   %9.1f MB/s binary in (%.1f MB text, %.3f s)\n",
                MB(binary.size()) / snprintfTime, MB(formatted.size()), snprintfTime);
    std::printf("  decompile binary -> text:         %9.1f MB/s binary in, %.1f MB/s text out (%.3f s)\n",
                MB(binary.size()) / decompileTime, MB(text.size()) / decompileTime, decompileTime);
    std::printf("  compile text -> binary:           %9.1f MB/s text in, %.1f MB/s binary out (%.3f s)\n",
                MB(text.size()) / compileTime, MB(compiled.size()) / compileTime, compileTime);
    std::printf("  decompile vs snprintf floor:      %9.2f x\n", snprintfTime / decompileTime);
    return (compiled.size() == binary.size() && sink != 1) ? 0 : 1;
}
