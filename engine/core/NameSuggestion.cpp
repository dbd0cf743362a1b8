/*
 * Finds the candidate nearest to a mistyped name and words it as a hint. Closest lowercases both
 * sides, scores every candidate by edit distance with a discount for prefixes, and keeps the best
 * score within a limit that depends on the typed length. Hint only wraps that result, so an empty
 * answer stays empty.
 */
#include "engine/core/NameSuggestion.h"

#include <algorithm>
#include <cctype>
#include <cstddef>

namespace engine {
namespace {

std::string Lower(const std::string& text) {
    std::string out = text;
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Edits (insert, delete, replace, swap of neighbours) between two words.
size_t EditDistance(const std::string& a, const std::string& b) {
    // Rows i-2, i-1 and i of the distance table; the oldest is needed only for swaps. "fraem"
    // against "frame" costs 1 through a swap, not 2.
    std::vector<size_t> before(b.size() + 1), previous(b.size() + 1), current(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j) previous[j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        current[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            const size_t replace = previous[j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1);
            current[j] = std::min({previous[j] + 1, current[j - 1] + 1, replace});
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                current[j] = std::min(current[j], before[j - 2] + 1);
        }
        before.swap(previous);
        previous.swap(current);
    }
    return previous[b.size()];
}

}  // namespace

std::string NameSuggestion::Closest(const std::string& typed, const std::vector<std::string>& candidates) {
    const std::string want = Lower(typed);
    if (want.empty()) return {};
    // A third of the typed length, held between 1 and 3: 4 letters allow 1 edit, 7 allow 2, 12
    // allow 3.
    const size_t allowed = std::max<size_t>(1, std::min<size_t>(3, want.size() / 3));
    std::string best;
    // Starting one above the limit rejects anything further off; zero edits keep a tie at that
    // score from winning.
    size_t bestScore = allowed + 1, bestEdits = 0;
    for (const std::string& candidate : candidates) {
        const std::string name = Lower(candidate);
        const size_t edits = EditDistance(want, name);
        // A name cut short ("Floating" for "FloatingRoom") is as close as one edit; between equally
        // close names the one with fewer edits wins ("--frame": "--frames" before "--frame-cap").
        const size_t score = edits > 1 && want.size() >= 3 && name.rfind(want, 0) == 0 ? 1 : edits;
        if (score < bestScore || (score == bestScore && edits < bestEdits)) {
            bestScore = score;
            bestEdits = edits;
            best = candidate;
        }
    }
    // An exact match needs no suggestion, but one differing only in case is still returned.
    return best == typed ? std::string() : best;
}

std::string NameSuggestion::Hint(const std::string& typed, const std::vector<std::string>& candidates) {
    const std::string best = Closest(typed, candidates);
    return best.empty() ? std::string() : " (did you mean \"" + best + "\"?)";
}

}  // namespace engine
