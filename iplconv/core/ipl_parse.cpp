// Compile side of the text form.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <utility>

#include "ipl_binary.h"
#include "ipl_fields.h"
#include "ipl_numbers.h"
#include "ipl_text.h"

namespace iplconv {
namespace {

// Field counts of one line in each section; they must match what WriteInstanceLine and
// WriteCarLine produce.
constexpr std::size_t kInstFieldCount = 11;
constexpr std::size_t kCarFieldCount = 12;
constexpr double kAngleDivisor = -100.0;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Walks the lines of a text in place: ended by CR LF, LF or CR, numbered from 0.
class LineCursor {
public:
    explicit LineCursor(std::string_view text) : text_(text) {}

    // Gives the next line without its ending. An ending at the very end of the text adds no empty
    // line after it, and a last line without an ending is still returned.
    bool Next(std::string_view& line) {
        if (pos_ >= text_.size()) return false;
        const char* start = text_.data() + pos_;
        const std::size_t rest = text_.size() - pos_;
        const auto* lf = static_cast<const char*>(std::memchr(start, '\n', rest));
        const std::size_t upToLf = lf ? static_cast<std::size_t>(lf - start) : rest;
        // The search for CR stops at the LF, so the nearer of the two ends the line. In "a", CR,
        // "b", LF the first call stops at the CR and gives "a", the second gives "b".
        const auto* cr = static_cast<const char*>(std::memchr(start, '\r', upToLf));
        const std::size_t length = cr ? static_cast<std::size_t>(cr - start) : upToLf;
        line = std::string_view(start, length);
        // A CR directly before the LF makes one ending of two characters. The test of lf covers a
        // CR as the last character of the text, where length + 1 equals the rest although no LF
        // follows.
        const bool crLf = cr && length + 1 == upToLf && lf;
        // Skips the line and its ending: 2 for CR LF, 1 for a lone CR or LF, 0 at the end of the
        // text. For "a", CR, LF the position moves by 3.
        pos_ += length + (crLf ? 2 : (cr || lf) ? 1 : 0);
        ++number_;
        return true;
    }
    // The number of the line Next gave last.
    std::size_t number() const { return number_ - 1; }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
    std::size_t number_ = 0;
};

// Space and the control characters count as blank, but NUL does not, the same rule as in
// IplFieldCursor.
bool IsBlank(char c) {
    const unsigned char code = static_cast<unsigned char>(c);
    return code >= 1 && code <= 32;
}

std::string_view Trim(std::string_view line) {
    while (!line.empty() && IsBlank(line.front())) line.remove_prefix(1);
    while (!line.empty() && IsBlank(line.back())) line.remove_suffix(1);
    return line;
}

enum class MarkerKind { kNone, kInst, kEnd, kCars };

// Folds only A to Z of the text, independent of the locale, so lowerWord must be given in lower
// case.
bool EqualsIgnoringCase(std::string_view text, std::string_view lowerWord) {
    if (text.size() != lowerWord.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if ((c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) != lowerWord[i]) return false;
    }
    return true;
}

// A marker must be alone on its line apart from blanks, in any letter case: "  END " is one, "end
// # x" is not.
MarkerKind MarkerOf(std::string_view line) {
    const std::string_view word = Trim(line);
    // A quick way out for record lines, as the keywords have three or four letters.
    if (word.size() < 3 || word.size() > 4) return MarkerKind::kNone;
    if (EqualsIgnoringCase(word, "inst")) return MarkerKind::kInst;
    if (EqualsIgnoringCase(word, "cars")) return MarkerKind::kCars;
    if (EqualsIgnoringCase(word, "end")) return MarkerKind::kEnd;
    return MarkerKind::kNone;
}

// Lines of the text with the byte-order mark taken off the first one.
class TextLines {
public:
    // Both passes read through this class, so they agree on line numbers, and an "inst" directly
    // behind the mark is still recognized.
    explicit TextLines(std::string_view text)
        : cursor_(text.substr(text.starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0)) {}
    bool Next(std::string_view& line) { return cursor_.Next(line); }
    std::size_t number() const { return cursor_.number(); }

private:
    LineCursor cursor_;
};

// The name is used in error messages; the line is counted from 0 and stays empty until the marker
// is found.
struct Marker {
    const char* name;
    std::optional<std::size_t> line;
};

// The four marker lines in the order they must appear.
struct Markers {
    // CheckMarkers walks this array to find missing and misplaced markers, so its order carries
    // meaning, and the accessors below must keep pointing at the matching entries.
    std::array<Marker, 4> chain{{{"\"inst\"", {}},
                                 {"instance section \"end\"", {}},
                                 {"\"cars\"", {}},
                                 {"car section \"end\"", {}}}};
    std::optional<std::size_t>& inst() { return chain[0].line; }
    std::optional<std::size_t>& instEnd() { return chain[1].line; }
    std::optional<std::size_t>& cars() { return chain[2].line; }
    std::optional<std::size_t>& carsEnd() { return chain[3].line; }
};

// Returns false in every case so that the caller can report and leave in one statement. Lines are
// counted from 0 inside and from 1 in messages, hence the + 1.
bool RepeatedMarker(std::size_t line, const char* name, std::size_t first, IplError& error) {
    error = {line + 1, std::string("a second ") + name + " line; the first is line " +
                           std::to_string(first + 1)};
    return false;
}

// The first pass: where the markers are, so that a text missing one or holding them out of order
// is refused as a whole. An "end" line counts for the instance section until "cars" is seen; the
// record pass refuses a second "end" in a section.
bool FindMarkers(std::string_view text, Markers& m, IplError& error) {
    TextLines lines(text);
    std::string_view line;
    while (lines.Next(line)) {
        const std::size_t i = lines.number();
        switch (MarkerOf(line)) {
            case MarkerKind::kInst:
                // A repeated keyword is refused at once, so the second pass meets at most one
                // "inst" and one "cars" line.
                if (m.inst()) return RepeatedMarker(i, m.chain[0].name, *m.inst(), error);
                m.inst() = i;
                break;
            case MarkerKind::kCars:
                if (m.cars()) return RepeatedMarker(i, m.chain[2].name, *m.cars(), error);
                m.cars() = i;
                break;
            // A later "end" replaces an earlier one, so the last one before "cars" and the last
            // one after it are kept.
            case MarkerKind::kEnd: (m.cars() ? m.carsEnd() : m.instEnd()) = i; break;
            case MarkerKind::kNone: break;
        }
    }
    return true;
}

bool CheckMarkers(const Markers& m, IplError& error) {
    bool any = false;
    for (const Marker& marker : m.chain) any = any || marker.line.has_value();
    // A text without a single marker is probably no text IPL at all and gets its own message
    // instead of a complaint about the first missing line.
    if (!any) {
        error = {0, kNoMarkerMessage};
        return false;
    }
    // This loop must run before the order check, which reads every line number without testing
    // that it is there.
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

// The fields of one record line, parsed in place.
class RecordLine {
public:
    RecordLine(std::string& scratch, IplError& error) : scratch_(scratch), error_(error) {}

    // Stores the fields and demands exactly the needed number of them, so the readers below can
    // index without a check.
    bool Split(std::string_view line, std::size_t lineIndex, std::size_t needed, const char* kind) {
        lineNumber_ = lineIndex + 1;
        IplFieldCursor cursor(line, scratch_);
        count_ = 0;
        std::string_view field;
        while (cursor.Next(field)) {
            // Fields beyond the array are counted but not stored, so an overlong line cannot write
            // past the end and the message still gives its true number of fields.
            if (count_ < fields_.size()) fields_[count_] = field;
            ++count_;
        }
        if (count_ == 0) {
            return Fail(std::string("empty line in the ") + kind + " section");
        }
        if (count_ < needed) {
            return Fail(std::string("this ") + kind + " line has " + std::to_string(count_) +
                        " of the " + std::to_string(needed) + " fields it needs");
        }
        // Decimal commas split each number in two, which is the case the hint in the message
        // speaks of: "1,5" counts as the fields 1 and 5.
        if (count_ > needed) {
            return Fail(std::string("this ") + kind + " line has " + std::to_string(count_) +
                        " fields, more than the " + std::to_string(needed) +
                        " it takes (is ',' used as a decimal point?)");
        }
        return true;
    }

    // Fields are numbered from 1, here and in the messages, so field 1 is fields_[0]. The error is
    // built only if parsing fails.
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
        // Parsed and divided as a double, because a valid angle times 100 may exceed the float
        // range, then rounded to float once at the end. For "-9000" the result is 90.
        return (ParseIplDouble(fields_[field - 1], written) &&
                NarrowToFloat(written / kAngleDivisor, value)) ||
               BadNumber(field, "angle", "a decimal number within the float range times -100");
    }

private:
    // Stores the message with the line number set by Split and returns false, so a failing reader
    // can return it directly.
    bool Fail(std::string message) {
        error_ = {lineNumber_, std::move(message)};
        return false;
    }
    bool BadNumber(std::size_t field, const char* name, const char* expected) {
        return Fail("field " + std::to_string(field) + " (" + name + ") \"" +
                    std::string(fields_[field - 1]) + "\" is not " + expected);
    }

    std::string& scratch_;
    IplError& error_;
    std::array<std::string_view, kCarFieldCount> fields_;
    std::size_t count_ = 0;
    std::size_t lineNumber_ = 0;
};

bool ParseInstance(RecordLine& in, IplInstRecord& r) {
    // Field 2 is skipped: it has to be present for the count, but its text is never looked at. The
    // && chain stops at the first bad field, which is the one reported.
    return in.Int(1, "model id", r.modelId) && in.Int(3, "interior", r.interior) &&
           in.Float(4, "position x", r.posX) && in.Float(5, "position y", r.posY) &&
           in.Float(6, "position z", r.posZ) && in.Float(7, "rotation x", r.rotX) &&
           in.Float(8, "rotation y", r.rotY) && in.Float(9, "rotation z", r.rotZ) &&
           in.Float(10, "rotation w", r.rotW) && in.Int(11, "LOD index", r.lod);
}

bool ParseCar(RecordLine& in, IplCarRecord& r) {
    static constexpr const char* kValueNames[kCarValueCount] = {
        "car value 1", "car value 2", "car value 3", "car value 4",
        "car value 5", "car value 6", "car value 7", "car value 8"};
    if (!(in.Float(1, "position x", r.posX) && in.Float(2, "position y", r.posY) &&
          in.Float(3, "position z", r.posZ) && in.Angle(4, r.angle))) {
        return false;
    }
    // The eight values follow the three positions and the angle, so value i is field 5 + i, from 5
    // to 12.
    for (std::size_t i = 0; i < kCarValueCount; ++i) {
        if (!in.Int(5 + i, kValueNames[i], r.values[i])) return false;
    }
    return true;
}

// Returns true for a line that may be ignored. This holds only outside the sections; within one, a
// blank or '#' line is taken for a record and refused.
bool OutsideSection(std::string_view line, std::size_t index, IplError& error) {
    const std::string_view text = Trim(line);
    if (text.empty() || text.front() == '#') return true;
    // An "end" gets its own message, since a surplus one is what makes the first pass count too
    // many lines.
    error = {index + 1, MarkerOf(line) == MarkerKind::kEnd
                           ? "an \"end\" line outside the \"inst\" and \"cars\" sections"
                           : "this line lies outside the \"inst\" and \"cars\" sections, where only "
                             "blank and '#' comment lines may stand"};
    return false;
}

// The second pass, with the markers known to be complete and in order: each section runs from
// its keyword to the first "end" after it, and every line in it becomes a record appended to
// `image` behind the header.
bool CompileRecords(std::string_view text, std::size_t instCount, std::size_t carCount,
                    std::vector<unsigned char>& image, IplError& error) {
    enum class Place { kBefore, kInstances, kBetween, kCars, kAfter };
    // Moves only forward, from kBefore through both sections to kAfter; a marker that does not fit
    // the current place falls through to OutsideSection.
    Place place = Place::kBefore;
    std::size_t insts = 0;
    std::size_t cars = 0;
    // Large enough for either kind of record, as both sections share it.
    unsigned char bytes[kCarRecordSize > kInstRecordSize ? kCarRecordSize : kInstRecordSize];
    // Lives outside the loop so that its storage is reused from line to line. RecordLine holds a
    // reference to it, so it must be declared first.
    std::string scratch;
    RecordLine record(scratch, error);
    TextLines lines(text);
    std::string_view line;
    while (lines.Next(line)) {
        const std::size_t i = lines.number();
        // The marker test comes before any field is split; otherwise the closing "end" would be
        // read as a record with too few fields.
        const MarkerKind marker = MarkerOf(line);
        if (place == Place::kInstances || place == Place::kCars) {
            const bool instances = place == Place::kInstances;
            if (marker == MarkerKind::kEnd) {
                place = instances ? Place::kBetween : Place::kAfter;
                continue;
            }
            // A section ends at its first "end", at or before the last one the first pass
            // counted to, so the records never exceed the counts.
            if (instances) {
                IplInstRecord r;
                if (!record.Split(line, i, kInstFieldCount, "instance") || !ParseInstance(record, r)) return false;
                // Stops before writing a record the header does not count; the comparison after
                // the loop then reports the mismatch.
                if (++insts > instCount) break;
                WriteInstanceRecord(bytes, r);
                image.insert(image.end(), bytes, bytes + kInstRecordSize);
            } else {
                IplCarRecord r;
                if (!record.Split(line, i, kCarFieldCount, "car") || !ParseCar(record, r)) return false;
                if (++cars > carCount) break;
                WriteCarRecord(bytes, r);
                image.insert(image.end(), bytes, bytes + kCarRecordSize);
            }
        } else if (marker == MarkerKind::kInst && place == Place::kBefore) {
            place = Place::kInstances;
        } else if (marker == MarkerKind::kCars && place == Place::kBetween) {
            place = Place::kCars;
        } else if (!OutsideSection(line, i, error)) {
            return false;
        }
    }
    // Other counts only with a second "end" in a section, refused above.
    if (insts != instCount || cars != carCount) {
        error = {0, "the sections hold other records than their marker lines enclose"};
        return false;
    }
    return true;
}

}  // namespace

// Works in two passes: the markers alone fix the record counts and thus the header, then the
// records are parsed and appended behind it. On failure the image may hold a partial result, so
// use it only if this returns true.
bool CompileTextIpl(std::string_view text, std::vector<unsigned char>& image, IplError& error) {
    Markers markers;
    if (!FindMarkers(text, markers, error) || !CheckMarkers(markers, error)) return false;

    // Counts and the car offset must fit the header's signed 32-bit fields.
    constexpr std::uint64_t kInt32Max = std::numeric_limits<std::int32_t>::max();
    // The lines strictly between the markers: "inst" at index 0 and "end" at index 3 give 2
    // records, neighbouring markers give 0. CheckMarkers has ensured the order, so the subtraction
    // cannot wrap.
    const std::uint64_t instCount = *markers.instEnd() - *markers.inst() - 1;
    const std::uint64_t carCount = *markers.carsEnd() - *markers.cars() - 1;
    // Cars start directly behind the last instance, where ReadBinaryIpl also expects them.
    const std::uint64_t carOffset = kHeaderSize + instCount * kInstRecordSize;
    // The offset is the tighter limit for instances: at 40 bytes each it leaves the signed range
    // at nearly 53.7 million of them.
    if (instCount > kInt32Max || carCount > kInt32Max || carOffset > kInt32Max) {
        error = {0, "too many records for a binary IPL"};
        return false;
    }
    IplBinaryHeader header;
    header.noii = static_cast<std::int32_t>(instCount);
    header.nopc = static_cast<std::int32_t>(carCount);
    header.offii = static_cast<std::int32_t>(kHeaderSize);
    header.offpc = static_cast<std::int32_t>(carOffset);

    // The image grows record by record: a text of blank lines between its markers must fail at
    // its first line, not after reserving room for records it never had. A record's text takes
    // at least 22 bytes, its image at most 48.
    const std::uint64_t imageSize = carOffset + carCount * kCarRecordSize;
    image.clear();
    // The smaller bound wins. A million empty lines ended by LF in the car section would call for
    // 48 MB, but the text is only about 1 MB, so about 3 MB are reserved. This is only a hint; the
    // image still grows if needed.
    image.reserve(static_cast<std::size_t>(std::min<std::uint64_t>(imageSize, kHeaderSize + 3 * text.size())));
    // Makes room for the header first, as WriteBinaryHeader writes in place while the records are
    // appended.
    image.resize(kHeaderSize);
    WriteBinaryHeader(image.data(), header);
    return CompileRecords(text, static_cast<std::size_t>(instCount),
                          static_cast<std::size_t>(carCount), image, error);
}

bool ParseTextIpl(std::string_view text, IplBinary& out, IplError& error) {
    std::vector<unsigned char> image;
    // Goes through the byte image, so a parsed text meets the same checks as a compiled one. If
    // either step fails, out is left untouched.
    return CompileTextIpl(text, image, error) && ReadBinaryIpl(image.data(), image.size(), out, error);
}

// The views point into the text, which must outlive them. A byte-order mark stays on the first
// line here, since LineCursor is used directly.
std::vector<std::string_view> SplitTextLines(std::string_view text) {
    std::vector<std::string_view> lines;
    LineCursor cursor(text);
    std::string_view line;
    while (cursor.Next(line)) lines.push_back(line);
    return lines;
}

}  // namespace iplconv
