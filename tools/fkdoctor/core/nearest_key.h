// The known key a mistyped one most likely meant.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace fkdoctor {

// Edits (insert, delete, replace, swap of neighbours) between two names, ignoring letter case.
int EditDistance(std::string_view a, std::string_view b);

// The first of `known` closest to `key`, when at most two edits away and closer than the key's
// own length; else empty.
std::string NearestKey(std::string_view key, const std::vector<std::string>& known);

}  // namespace fkdoctor
