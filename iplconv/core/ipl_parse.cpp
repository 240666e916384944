// Compile side of the text form.
#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <utility>

#include "ipl_fields.h"
#include "ipl_numbers.h"
#include "ipl_text.h"

namespace iplconv {
namespace {

constexpr std::size_t kInstFieldCount = 11;
constexpr std::size_t kCarFieldCount = 12;
constexpr double kAngleDivisor = -100.0;

struct Marker {
    const char* name;
    std::optional<std::size_t> line;
};

// The four marker lines in the order they must appear.
struct Markers {
    std::array<Marker, 4> chain{{{"\"inst\"", {}},
                                 {"instance section \"end\"", {}},
                                 {"\"cars\"", {}},
                                 {"car section \"end\"", {}}}};
    std::optional<std::size_t>& inst() { return chain[0].line; }
    std::optional<std::size_t>& instEnd() { return chain[1].line; }
    std::optional<std::size_t>& cars() { return chain[2].line; }
    std::optional<std::size_t>& carsEnd() { return chain[3].line; }
};

// A later match replaces an earlier one, so the instance "end" is the last "end" above the
// first "cars" and the car "end" the last "end" below the last "cars".
Markers FindMarkers(const std::vector<std::string_view>& lines) {
    Markers m;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string_view line = lines[i];
        if (line == "inst") {
            m.inst() = i;
        } else if (line == "cars") {
            m.cars() = i;
        } else if (line == "end") {
            (m.cars() ? m.carsEnd() : m.instEnd()) = i;
        }
    }
    return m;
}

bool CheckMarkers(const Markers& m, IplError& error) {
    bool any = false;
    for (const Marker& marker : m.chain) any = any || marker.line.has_value();
    if (!any) {
        error = {0, kNoMarkerMessage};
        return false;
    }
    for (const Marker& marker : m.chain) {
        if (!marker.line) {
            error = {0, std::string("missing the ") + marker.name + " line"};
            return false;
        }
    }
    // Out of order markers would give negative counts.
    for (std::size_t k = 1; k < m.chain.size(); ++k) {
        const Marker& before = m.chain[k - 1];
        const Marker& after = m.chain[k];
        if (*after.line <= *before.line) {
            error = {*after.line + 1, std::string("the ") + after.name + " line must come after the " +
                                          before.name + " line (line " +
                                          std::to_string(*before.line + 1) + ")"};
            return false;
        }
    }
    return true;
}

class RecordLine {
public:
    RecordLine(std::vector<std::string>& fields, std::size_t index, IplError& error)
        : fields_(fields), lineNumber_(index + 1), error_(error) {}

    bool Split(std::string_view line, std::size_t needed, const char* kind) {
        SplitIplFields(line, fields_);
        if (fields_.empty()) {
            return Fail(std::string("empty line in the ") + kind + " section");
        }
        if (fields_.size() < needed) {
            return Fail(std::string("this ") + kind + " line has " + std::to_string(fields_.size()) +
                        " of the " + std::to_string(needed) + " fields it needs");
        }
        return true;
    }

    bool Int(std::size_t field, const char* name, std::int32_t& value) {
        return ParseIplInt32(fields_[field - 1], value) ||
               BadNumber(field, name, "a whole number from -2147483648 to 4294967295");
    }
    bool Float(std::size_t field, const char* name, float& value) {
        return ParseIplFloat(fields_[field - 1], value) ||
               BadNumber(field, name, "a decimal number within the float range");
    }
    bool Angle(std::size_t field, float& value) {
        double written = 0;
        return (ParseIplDouble(fields_[field - 1], written) &&
                NarrowToFloat(written / kAngleDivisor, value)) ||
               BadNumber(field, "angle", "a decimal number within the float range times -100");
    }

private:
    bool Fail(std::string message) {
        error_ = {lineNumber_, std::move(message)};
        return false;
    }
    bool BadNumber(std::size_t field, const char* name, const char* expected) {
        return Fail("field " + std::to_string(field) + " (" + name + ") \"" + fields_[field - 1] +
                    "\" is not " + expected);
    }

    std::vector<std::string>& fields_;
    std::size_t lineNumber_;
    IplError& error_;
};

bool ParseInstance(RecordLine& in, std::string_view line, IplInstRecord& r) {
    return in.Split(line, kInstFieldCount, "instance") && in.Int(1, "model id", r.modelId) &&
           in.Int(3, "interior", r.interior) && in.Float(4, "position x", r.posX) &&
           in.Float(5, "position y", r.posY) && in.Float(6, "position z", r.posZ) &&
           in.Float(7, "rotation x", r.rotX) && in.Float(8, "rotation y", r.rotY) &&
           in.Float(9, "rotation z", r.rotZ) && in.Float(10, "rotation w", r.rotW) &&
           in.Int(11, "LOD index", r.lod);
}

bool ParseCar(RecordLine& in, std::string_view line, IplCarRecord& r) {
    static constexpr const char* kValueNames[kCarValueCount] = {
        "car value 1", "car value 2", "car value 3", "car value 4",
        "car value 5", "car value 6", "car value 7", "car value 8"};
    if (!(in.Split(line, kCarFieldCount, "car") && in.Float(1, "position x", r.posX) &&
          in.Float(2, "position y", r.posY) && in.Float(3, "position z", r.posZ) &&
          in.Angle(4, r.angle))) {
        return false;
    }
    for (std::size_t i = 0; i < kCarValueCount; ++i) {
        if (!in.Int(5 + i, kValueNames[i], r.values[i])) return false;
    }
    return true;
}

}  // namespace

bool ParseTextIpl(const std::vector<std::string_view>& lines, IplBinary& out, IplError& error) {
    Markers markers = FindMarkers(lines);
    if (!CheckMarkers(markers, error)) return false;
    const std::size_t instBegin = *markers.inst() + 1;
    const std::size_t instEnd = *markers.instEnd();
    const std::size_t carBegin = *markers.cars() + 1;
    const std::size_t carEnd = *markers.carsEnd();

    // Counts and the car offset must fit the header's signed 32-bit fields.
    constexpr std::uint64_t kInt32Max = std::numeric_limits<std::int32_t>::max();
    const std::uint64_t instCount = instEnd - instBegin;
    const std::uint64_t carCount = carEnd - carBegin;
    const std::uint64_t carOffset = kHeaderSize + instCount * kInstRecordSize;
    if (instCount > kInt32Max || carCount > kInt32Max || carOffset > kInt32Max) {
        error = {0, "too many records for a binary IPL"};
        return false;
    }

    IplBinary result;
    result.header.noii = static_cast<std::int32_t>(instCount);
    result.header.nopc = static_cast<std::int32_t>(carCount);
    result.header.offii = static_cast<std::int32_t>(kHeaderSize);
    result.header.offpc = static_cast<std::int32_t>(carOffset);
    result.instances.resize(instCount);
    result.cars.resize(carCount);

    std::vector<std::string> fields;
    for (std::size_t i = instBegin; i < instEnd; ++i) {
        RecordLine in(fields, i, error);
        if (!ParseInstance(in, lines[i], result.instances[i - instBegin])) return false;
    }
    for (std::size_t i = carBegin; i < carEnd; ++i) {
        RecordLine in(fields, i, error);
        if (!ParseCar(in, lines[i], result.cars[i - carBegin])) return false;
    }
    out = std::move(result);
    return true;
}

std::vector<std::string_view> SplitTextLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t stop = text.find_first_of("\r\n", start);
        if (stop == std::string_view::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, stop - start));
        start = stop + ((text[stop] == '\r' && stop + 1 < text.size() && text[stop + 1] == '\n') ? 2 : 1);
    }
    return lines;
}

}  // namespace iplconv
