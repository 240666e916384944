#include "ipl_fields.h"

#include <cstring>

namespace iplconv {
namespace {

std::string_view UpToNul(std::string_view line) {
    const void* nul = std::memchr(line.data(), '\0', line.size());
    return nul ? line.substr(0, static_cast<std::size_t>(static_cast<const char*>(nul) - line.data()))
               : line;
}

}  // namespace

IplFieldCursor::IplFieldCursor(std::string_view line, std::string& scratch)
    : line_(UpToNul(line)), scratch_(scratch) {
    scratch_.clear();
    scratch_.reserve(line_.size());
    SkipBlanks();
}

// A field starting at a quote runs to the closing quote ("" inside stands for one quote); an
// unclosed quote runs to the end of the line.
std::string_view IplFieldCursor::TakeQuoted() {
    const std::size_t start = ++pos_;
    while (!AtEnd() && line_[pos_] != kQuote) ++pos_;
    if (AtEnd() || pos_ + 1 >= line_.size() || line_[pos_ + 1] != kQuote) {
        const std::string_view field = line_.substr(start, pos_ - start);
        if (!AtEnd()) ++pos_;
        return field;
    }
    // Doubled quotes: the unescaped text goes behind what `scratch_` already holds.
    const std::size_t from = scratch_.size();
    scratch_.append(line_.substr(start, pos_ - start));
    while (!AtEnd()) {
        const char c = line_[pos_++];
        if (c != kQuote) {
            scratch_ += c;
        } else if (!AtEnd() && line_[pos_] == kQuote) {
            scratch_ += kQuote;
            ++pos_;
        } else {
            break;
        }
    }
    return std::string_view(scratch_).substr(from);
}

}  // namespace iplconv
