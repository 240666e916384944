// Decompile and compile throughput on a file of one million instances, beside floors measured in
// the same run on the same numbers: copying the binary image (memcpy), formatting the record
// values with std::to_chars (the decompile floor) and reading their texts back with
// std::from_chars (the compile floor).
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <random>

#include "core/ipl_binary.h"
#include "core/ipl_text.h"

namespace {

using namespace iplconv;

// ParseNumbers reads as many records as its vector holds, so the generated file, the number buffer
// and the reread vector all take their size from this one count.
constexpr std::size_t kInstances = 1000000;
constexpr int kRuns = 3;
constexpr int kFloatsPerInstance = 7;
constexpr int kIntsPerInstance = 3;

// The fixed seed gives the same instances on each run of a build, so its timings can be compared
// between runs.
IplBinary MakeFile() {
    std::mt19937 rng(1);
    std::uniform_real_distribution<float> map(-3000.0f, 3000.0f);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    IplBinary ipl;
    ipl.instances.resize(kInstances);
    for (IplInstRecord& r : ipl.instances) {
        // A braced list is evaluated left to right, so the order of these draws decides the data.
        // About one record in four gets a lod index from 0 to kInstances - 1, the others -1.
        r = {map(rng), map(rng), map(rng) / 10, unit(rng), unit(rng), unit(rng), unit(rng),
             static_cast<std::int32_t>(rng() % 20000), static_cast<std::int32_t>(rng() % 20),
             (rng() % 4 == 0) ? static_cast<std::int32_t>(rng() % kInstances) : -1};
    }
    ipl.header.noii = static_cast<std::int32_t>(kInstances);
    ipl.header.offii = 76;
    // The end of the instance array: seven floats and three integers of four bytes make 40 bytes a
    // record, so a million records starting at 76 end at 40000076.
    ipl.header.offpc = static_cast<std::int32_t>(76 + 40 * kInstances);
    return ipl;
}

// Best of kRuns, in seconds.
double Time(const std::function<void()>& work) {
    // Larger than a real run takes, so the first run replaces it. The minimum is kept because
    // other load on the machine can only lengthen a run.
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

// The numbers of every instance as the text form writes them (floats with five decimals, the
// integers in decimal), each followed by one blank; nothing else.
char* FormatNumbers(const IplBinary& ipl, char* out) {
    // Each to_chars limit is counted from the current position, not from the buffer's end, so the
    // caller must provide 16 bytes per integer and 64 per float. A 32-bit integer needs at most 11
    // characters plus its blank.
    for (const IplInstRecord& r : ipl.instances) {
        for (std::int32_t i : {r.modelId, r.interior}) {
            out = std::to_chars(out, out + 16, i).ptr;
            *out++ = ' ';
        }
        for (float f : {r.posX, r.posY, r.posZ, r.rotX, r.rotY, r.rotZ, r.rotW}) {
            out = std::to_chars(out, out + 64, static_cast<double>(f), std::chars_format::fixed, 5).ptr;
            *out++ = ' ';
        }
        out = std::to_chars(out, out + 16, r.lod).ptr;
        *out++ = ' ';
    }
    return out;
}

// Reads those texts back in the same order and kinds.
bool ParseNumbers(const char* p, const char* end, std::vector<IplInstRecord>& records) {
    for (IplInstRecord& r : records) {
        for (std::int32_t* i : {&r.modelId, &r.interior}) {
            auto got = std::from_chars(p, end, *i);
            if (got.ec != std::errc()) return false;
            // Steps over the blank, since from_chars does not skip leading whitespace and would
            // fail on the next number.
            p = got.ptr + 1;
        }
        for (float* f : {&r.posX, &r.posY, &r.posZ, &r.rotX, &r.rotY, &r.rotZ, &r.rotW}) {
            auto got = std::from_chars(p, end, *f);
            if (got.ec != std::errc()) return false;
            p = got.ptr + 1;
        }
        auto got = std::from_chars(p, end, r.lod);
        if (got.ec != std::errc()) return false;
        p = got.ptr + 1;
    }
    return true;
}

}  // namespace

int main() {
    const std::vector<unsigned char> binary = WriteBinaryIpl(MakeFile());
    std::string text;
    std::size_t sink = 0;

    std::vector<unsigned char> copy(binary.size());
    const double memcpyTime = Time([&] {
        std::memcpy(copy.data(), binary.data(), binary.size());
        // Reading a copied byte gives the memcpy a visible result, so the copy cannot be dropped
        // as dead work.
        sink += copy[copy.size() / 2];
    });

    IplBinary parsed;
    IplError error;
    ReadBinaryIpl(binary.data(), binary.size(), parsed, error);
    // Matches the limits in FormatNumbers: 7 * 64 + 3 * 16 = 496 bytes per instance, allocated
    // before the clock starts.
    std::vector<char> numbers(kInstances * (kFloatsPerInstance * 64 + kIntsPerInstance * 16));
    std::size_t numbersSize = 0;
    const double toCharsTime = Time([&] {
        numbersSize = static_cast<std::size_t>(FormatNumbers(parsed, numbers.data()) - numbers.data());
    });
    std::vector<IplInstRecord> reread(kInstances);
    const double fromCharsTime = Time([&] {
        if (!ParseNumbers(numbers.data(), numbers.data() + numbersSize, reread)) std::abort();
    });

    // Like the floors, the conversions write into output kept from the previous run.
    const double decompileTime = Time([&] {
        IplError e;
        if (!DecompileBinaryIpl(binary.data(), binary.size(), text, e)) std::abort();
    });

    std::vector<unsigned char> compiled;
    const double compileTime = Time([&] {
        IplError e;
        if (!CompileTextIpl(text, compiled, e)) std::abort();
    });

    std::printf("iplconv throughput: %zu instances, binary %.1f MB, text %.1f MB (best of %d)\n",
                kInstances, MB(binary.size()), MB(text.size()), kRuns);
    std::printf("  floor memcpy of the binary:       %9.1f MB/s\n", MB(binary.size()) / memcpyTime);
    std::printf("  floor std::to_chars numbers:      %9.1f MB/s binary in (%.1f MB text, %.3f s)\n",
                MB(binary.size()) / toCharsTime, MB(numbersSize), toCharsTime);
    std::printf("  floor std::from_chars numbers:    %9.1f MB/s text in (%.3f s)\n",
                MB(numbersSize) / fromCharsTime, fromCharsTime);
    std::printf("  decompile binary -> text:         %9.1f MB/s binary in, %.1f MB/s text out (%.3f s)\n",
                MB(binary.size()) / decompileTime, MB(text.size()) / decompileTime, decompileTime);
    std::printf("  compile text -> binary:           %9.1f MB/s text in, %.1f MB/s binary out (%.3f s)\n",
                MB(text.size()) / compileTime, MB(compiled.size()) / compileTime, compileTime);
    // Floor time over conversion time for the same instances: 0.5 s against 1 s prints 0.50, and
    // higher is faster.
    std::printf("  decompile speed / std::to_chars:  %9.2f\n", toCharsTime / decompileTime);
    std::printf("  compile speed / std::from_chars:  %9.2f\n", fromCharsTime / compileTime);
    // Success means the round trip gave back a binary of the same size; the bytes are not
    // compared. sink holds one byte value added kRuns times, a multiple of 3, so its test always
    // passes and only keeps the value in use.
    return (compiled.size() == binary.size() && sink != 1) ? 0 : 1;
}
