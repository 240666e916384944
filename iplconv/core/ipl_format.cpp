// Decompile side of the text form.
#include "ipl_numbers.h"
#include "ipl_text.h"

namespace iplconv {
namespace {

constexpr int kDecimals = 5;
constexpr int kAngleDecimals = 2;
constexpr double kAngleFactor = -100.0;
constexpr const char* kSeparator = ", ";
constexpr const char* kLineEnd = "\r\n";

// Car values 1, 2, 3, 7 and 8 show the all-ones pattern as "-1"; 4, 5 and 6 never do.
constexpr bool kCarValueShowsMinusOne[kCarValueCount] = {true, true, true, false,
                                                         false, false, true, true};

void AppendFloatField(std::string& out, float value) {
    out += kSeparator;
    AppendFixed(out, static_cast<double>(value), kDecimals);
}

template <typename Emit>
void EmitTextIpl(const IplBinary& ipl, std::string& line, Emit emit) {
    line = "inst";
    emit(line);
    for (const IplInstRecord& r : ipl.instances) {
        line.clear();
        AppendInstanceLine(line, r);
        emit(line);
    }
    for (const char* marker : {"end", "cars"}) {
        line = marker;
        emit(line);
    }
    for (const IplCarRecord& r : ipl.cars) {
        line.clear();
        AppendCarLine(line, r);
        emit(line);
    }
    line = "end";
    emit(line);
}

}  // namespace

std::vector<std::string> FormatHeaderLines(const IplBinaryHeader& header) {
    std::vector<std::string> lines;
    lines.emplace_back(kBinaryMagic, sizeof(kBinaryMagic));
    for (const IplHeaderField& field : kHeaderFields) {
        lines.push_back(std::string(field.label) + ": " + std::to_string(header.*field.member));
    }
    return lines;
}

void AppendInstanceLine(std::string& out, const IplInstRecord& r) {
    AppendUnsigned(out, r.modelId);
    out += ", dummy, ";
    AppendUnsigned(out, r.interior);
    for (float f : {r.posX, r.posY, r.posZ, r.rotX, r.rotY, r.rotZ, r.rotW}) AppendFloatField(out, f);
    out += kSeparator;
    AppendUnsignedOrMinusOne(out, r.lod);
}

void AppendCarLine(std::string& out, const IplCarRecord& r) {
    AppendFixed(out, static_cast<double>(r.posX), kDecimals);
    AppendFloatField(out, r.posY);
    AppendFloatField(out, r.posZ);
    out += kSeparator;
    AppendFixed(out, static_cast<double>(r.angle) * kAngleFactor, kAngleDecimals);
    for (int i = 0; i < kCarValueCount; ++i) {
        out += kSeparator;
        if (kCarValueShowsMinusOne[i]) {
            AppendUnsignedOrMinusOne(out, r.values[i]);
        } else {
            AppendUnsigned(out, r.values[i]);
        }
    }
}

std::vector<std::string> FormatTextIpl(const IplBinary& ipl) {
    std::vector<std::string> lines;
    lines.reserve(ipl.instances.size() + ipl.cars.size() + 4);
    std::string line;
    EmitTextIpl(ipl, line, [&](const std::string& l) { lines.push_back(l); });
    return lines;
}

std::string JoinTextLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line;
        text += kLineEnd;
    }
    return text;
}

std::string WriteTextIpl(const IplBinary& ipl) {
    std::string text;
    // About 120 bytes per record line.
    text.reserve((ipl.instances.size() + ipl.cars.size()) * 128 + 32);
    std::string line;
    EmitTextIpl(ipl, line, [&](const std::string& l) {
        text += l;
        text += kLineEnd;
    });
    return text;
}

}  // namespace iplconv
