// Splits a record line into fields: comma delimiter, double-quote quoting, blanks and control
// characters around fields skipped.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace iplconv {

// "a, b", "a ,b" and "a b" give a and b; "a,,b" gives a, an empty field and b; a comma that ends
// the line adds an empty last field. A NUL character ends the line. `fields` is cleared first
// (its capacity is reused).
void SplitIplFields(std::string_view line, std::vector<std::string>& fields);

}  // namespace iplconv
