#include "ipl_fields.h"

namespace iplconv {
namespace {

constexpr char kDelimiter = ',';
constexpr char kQuote = '"';

bool IsBlank(char c) {
    const unsigned char code = static_cast<unsigned char>(c);
    return code >= 1 && code <= 32;
}

bool EndsField(char c) { return static_cast<unsigned char>(c) <= 32 || c == kDelimiter; }

class LineCursor {
public:
    explicit LineCursor(std::string_view line) : line_(line.substr(0, line.find('\0'))) {}

    bool AtEnd() const { return pos_ >= line_.size(); }
    char Peek() const { return line_[pos_]; }
    void SkipBlanks() {
        while (!AtEnd() && IsBlank(Peek())) ++pos_;
    }

    // A field starting at a quote runs to the closing quote ("" inside stands for one quote); an
    // unclosed quote runs to the end of the line.
    void TakeQuoted(std::string& field) {
        ++pos_;
        while (!AtEnd()) {
            const char c = line_[pos_++];
            if (c != kQuote) {
                field += c;
            } else if (!AtEnd() && Peek() == kQuote) {
                field += kQuote;
                ++pos_;
            } else {
                return;
            }
        }
    }

    void TakePlain(std::string& field) {
        const std::size_t start = pos_;
        while (!AtEnd() && !EndsField(Peek())) ++pos_;
        field.assign(line_.substr(start, pos_ - start));
    }

    // After a field: skips a comma and the blanks behind it; true when that comma ends the line.
    bool SkipDelimiterEndingLine() {
        if (AtEnd() || Peek() != kDelimiter) return false;
        ++pos_;
        const bool endsLine = AtEnd();
        SkipBlanks();
        return endsLine;
    }

private:
    std::string_view line_;
    std::size_t pos_ = 0;
};

}  // namespace

void SplitIplFields(std::string_view line, std::vector<std::string>& fields) {
    fields.clear();
    LineCursor cursor(line);
    cursor.SkipBlanks();
    while (!cursor.AtEnd()) {
        std::string& field = fields.emplace_back();
        if (cursor.Peek() == kQuote) {
            cursor.TakeQuoted(field);
        } else {
            cursor.TakePlain(field);
        }
        cursor.SkipBlanks();
        if (cursor.SkipDelimiterEndingLine()) {
            fields.emplace_back();
        }
    }
}

}  // namespace iplconv
