/*
 * Scores two names by the edits between them and picks the known key with the lowest score.
 */
#include "nearest_key.h"

#include <algorithm>

#include "folder.h"

namespace fkdoctor {

int EditDistance(std::string_view a0, std::string_view b0) {
    const std::string a = Lower(a0), b = Lower(b0);
    const std::size_t n = a.size(), m = b.size();
    // d[i][j] is the distance between the first i letters of a and the first j of b.
    std::vector<std::vector<int>> d(n + 1, std::vector<int>(m + 1));
    for (std::size_t i = 0; i <= n; ++i) d[i][0] = static_cast<int>(i);
    for (std::size_t j = 0; j <= m; ++j) d[0][j] = static_cast<int>(j);
    for (std::size_t i = 1; i <= n; ++i) {
        for (std::size_t j = 1; j <= m; ++j) {
            const int cost = a[i - 1] == b[j - 1] ? 0 : 1;
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + cost});
            // Two swapped neighbours cost one edit: "ab" to "ba" gives 1, where two replaces would
            // give 2.
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    }
    return d[n][m];
}

std::string NearestKey(std::string_view key, const std::vector<std::string>& known) {
    std::string best;
    int bestDistance = 3;
    for (const std::string& k : known) {
        const int distance = EditDistance(key, k);
        // A tie keeps the earlier key. A two-letter key accepts one edit at most, and an empty key
        // gets no suggestion.
        if (distance < bestDistance && distance < static_cast<int>(key.size())) {
            best = k;
            bestDistance = distance;
        }
    }
    return best;
}

}  // namespace fkdoctor
