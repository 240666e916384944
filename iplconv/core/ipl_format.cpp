// Decompile side of the text form.
#include <cstring>

#include "ipl_binary.h"
#include "ipl_numbers.h"
#include "ipl_text.h"

namespace iplconv {
namespace {

// Decimals for positions and rotations. Digits beyond the fifth are rounded away, so 0.123456 is
// written as 0.12346 and compiles back to that rounded value.
constexpr int kDecimals = 5;
constexpr int kAngleDecimals = 2;
// The text holds the angle times -100: a stored 1.5 is written as -150.00, and a stored 0 as
// -0.00. The compile side divides by the same factor, so the two constants must stay equal.
constexpr double kAngleFactor = -100.0;
// Eleven instance fields: three integers, "dummy" and seven floats, with their separators; a car
// line is shorter.
constexpr std::size_t kMaxRecordLine = 3 * kMaxIntText + 5 + 7 * kMaxFixedText + 10 * 2;
// CR and LF, kept apart from the record length because FormatTextIpl stores its lines without
// them.
constexpr std::size_t kMaxLineEnd = 2;

// Car values 1, 2, 3, 7 and 8 show the all-ones pattern as "-1"; 4, 5 and 6 never do.
constexpr bool kCarValueShowsMinusOne[kCarValueCount] = {true, true, true, false,
                                                         false, false, true, true};

// Like the other writers here, returns the position behind the last character written, so calls
// chain. It adds no terminator and checks no room; the caller provides the buffer.
char* Copy(char* out, std::string_view text) {
    std::memcpy(out, text.data(), text.size());
    return out + text.size();
}

char* Separator(char* out) {
    out[0] = ',';
    out[1] = ' ';
    return out + 2;
}

// Writes the eleven fields that ParseInstance reads back by number. The second is the fixed word
// "dummy", which the compile side skips because the binary record has no place for it.
char* WriteInstanceLine(char* out, const IplInstRecord& r) {
    out = WriteUnsigned(out, r.modelId);
    out = Copy(out, ", dummy, ");
    out = WriteUnsigned(out, r.interior);
    for (float f : {r.posX, r.posY, r.posZ, r.rotX, r.rotY, r.rotZ, r.rotW}) {
        out = WriteFixed(Separator(out), static_cast<double>(f), kDecimals);
    }
    // Only this integer of an instance shows the all-ones pattern as -1; in the model id or
    // interior it appears as 4294967295. Both texts parse to the same pattern.
    return WriteUnsignedOrMinusOne(Separator(out), r.lod);
}

char* WriteCarLine(char* out, const IplCarRecord& r) {
    out = WriteFixed(out, static_cast<double>(r.posX), kDecimals);
    out = WriteFixed(Separator(out), static_cast<double>(r.posY), kDecimals);
    out = WriteFixed(Separator(out), static_cast<double>(r.posZ), kDecimals);
    // Multiplied as a double, since a large float times 100 could leave the float range.
    out = WriteFixed(Separator(out), static_cast<double>(r.angle) * kAngleFactor, kAngleDecimals);
    for (int i = 0; i < kCarValueCount; ++i) {
        out = Separator(out);
        out = kCarValueShowsMinusOne[i] ? WriteUnsignedOrMinusOne(out, r.values[i])
                                        : WriteUnsigned(out, r.values[i]);
    }
    return out;
}

// Collects CR LF ended lines in a block on the stack and appends whole blocks to the text, so
// that the text grows once per block rather than once per field.
class TextBuilder {
public:
    explicit TextBuilder(std::string& text) : text_(text) {}
    // Appends the last, partly filled block. The text is therefore complete only once the builder
    // is gone, which BuildText ensures by returning before its callers use the text.
    ~TextBuilder() { Flush(); }

    // The record may be a reference or a temporary; either lives until the line has been written.
    template <typename Record>
    void Line(const Record& record, char* (*write)(char*, const Record&)) {
        End(write(Room(), record));
    }
    void Line(std::string_view marker) { End(Copy(Room(), marker)); }

private:
    char* Room() {
        // Flushes unless the longest possible line still fits, because the writers do not check
        // for room. A line takes at most 419 characters plus 2 for its end, so a block of 16384
        // bytes is flushed once more than 15963 are used.
        if (used_ + kMaxRecordLine + kMaxLineEnd > sizeof(block_)) Flush();
        return block_ + used_;
    }
    void End(char* out) {
        out[0] = '\r';
        out[1] = '\n';
        used_ = static_cast<std::size_t>(out + kMaxLineEnd - block_);
    }
    void Flush() {
        text_.append(block_, used_);
        used_ = 0;
    }

    std::string& text_;
    char block_[16 * 1024];
    std::size_t used_ = 0;
};

// The text form of `instCount` instances and `carCount` cars, each given by index.
template <typename InstanceAt, typename CarAt>
void BuildText(std::string& text, std::size_t instCount, InstanceAt instance, std::size_t carCount,
               CarAt car) {
    // About 120 bytes per record line.
    text.reserve((instCount + carCount) * 128 + 32);
    TextBuilder out(text);
    out.Line("inst");
    for (std::size_t i = 0; i < instCount; ++i) out.Line(instance(i), WriteInstanceLine);
    out.Line("end");
    out.Line("cars");
    for (std::size_t i = 0; i < carCount; ++i) out.Line(car(i), WriteCarLine);
    out.Line("end");
}

}  // namespace

std::vector<std::string> FormatHeaderLines(const IplBinaryHeader& header) {
    std::vector<std::string> lines;
    // The length is passed explicitly, so exactly the bytes of the magic are taken and no
    // terminator is relied on.
    lines.emplace_back(kBinaryMagic, sizeof(kBinaryMagic));
    for (const IplHeaderField& field : kHeaderFields) {
        lines.push_back(std::string(field.label) + ": " + std::to_string(header.*field.member));
    }
    return lines;
}

std::vector<std::string> FormatTextIpl(const IplBinary& ipl) {
    std::vector<std::string> lines;
    // The extra four are the marker lines.
    lines.reserve(ipl.instances.size() + ipl.cars.size() + 4);
    char line[kMaxRecordLine];
    lines.emplace_back("inst");
    for (const IplInstRecord& r : ipl.instances) lines.emplace_back(line, WriteInstanceLine(line, r));
    lines.emplace_back("end");
    lines.emplace_back("cars");
    for (const IplCarRecord& r : ipl.cars) lines.emplace_back(line, WriteCarLine(line, r));
    lines.emplace_back("end");
    return lines;
}

// Ends every line with CR LF, the last one too, so joining the lines of FormatTextIpl gives the
// same text as WriteTextIpl.
std::string JoinTextLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line;
        text += "\r\n";
    }
    return text;
}

std::string WriteTextIpl(const IplBinary& ipl) {
    std::string text;
    BuildText(
        text, ipl.instances.size(), [&](std::size_t i) -> const IplInstRecord& { return ipl.instances[i]; },
        ipl.cars.size(), [&](std::size_t i) -> const IplCarRecord& { return ipl.cars[i]; });
    return text;
}

bool DecompileBinaryIpl(const unsigned char* data, std::size_t size, std::string& text,
                        IplError& error) {
    IplBinaryHeader header;
    std::size_t instCount = 0;
    std::size_t carCount = 0;
    // Must come before any pointer is formed from the counts. The text is cleared only afterwards,
    // so a refused file leaves it untouched.
    if (!ReadBinaryHeader(data, size, header, instCount, carCount, error)) return false;
    const unsigned char* instances = data + kHeaderSize;
    const unsigned char* cars = instances + instCount * kInstRecordSize;
    text.clear();
    // Each record is decoded just before its line is written, so no list of records is built in
    // between.
    BuildText(
        text, instCount, [&](std::size_t i) { return ReadInstanceRecord(instances + i * kInstRecordSize); },
        carCount, [&](std::size_t i) { return ReadCarRecord(cars + i * kCarRecordSize); });
    return true;
}

}  // namespace iplconv
