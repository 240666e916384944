// Splits a record line into fields in place: comma delimiter, double-quote quoting, blanks and
// control characters around fields skipped.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace iplconv {

// "a, b", "a ,b" and "a b" give a and b; "a,,b" gives a, an empty field and b; a comma that ends
// the line adds an empty last field. A NUL character ends the line.
class IplFieldCursor {
public:
    // Quoted fields with doubled quotes are unescaped into `scratch`, which is reserved for the
    // whole line so that every field stays valid while the cursor and `scratch` live.
    IplFieldCursor(std::string_view line, std::string& scratch);

    // The next field; false after the last one. Inline: it runs for every field of a file.
    bool Next(std::string_view& field) {
        if (emptyLastField_) {
            emptyLastField_ = false;
            field = {};
            return true;
        }
        if (AtEnd()) return false;
        field = line_[pos_] == kQuote ? TakeQuoted() : TakePlain();
        SkipBlanks();
        // A comma after the field, and the blanks behind it; a comma that ends the line leaves
        // one empty field to come.
        if (!AtEnd() && line_[pos_] == kDelimiter) {
            ++pos_;
            emptyLastField_ = AtEnd();
            SkipBlanks();
        }
        return true;
    }

private:
    static constexpr char kDelimiter = ',';
    static constexpr char kQuote = '"';

    static bool IsBlank(char c) {
        const unsigned char code = static_cast<unsigned char>(c);
        return code >= 1 && code <= 32;
    }
    static bool EndsField(char c) { return static_cast<unsigned char>(c) <= 32 || c == kDelimiter; }

    bool AtEnd() const { return pos_ >= line_.size(); }
    void SkipBlanks() {
        while (!AtEnd() && IsBlank(line_[pos_])) ++pos_;
    }
    std::string_view TakePlain() {
        const char* const start = line_.data() + pos_;
        const char* const end = line_.data() + line_.size();
        const char* p = start;
        while (p != end && !EndsField(*p)) ++p;
        pos_ = static_cast<std::size_t>(p - line_.data());
        return std::string_view(start, static_cast<std::size_t>(p - start));
    }
    std::string_view TakeQuoted();

    std::string_view line_;
    std::string& scratch_;
    std::size_t pos_ = 0;
    bool emptyLastField_ = false;
};

}  // namespace iplconv
