/*
 * Finds the known names closest to a mistyped one and words the message that offers them.
 * UnknownNameText asks NearestNames for the candidates and passes them to DidYouMean, which adds
 * nothing when there are none.
 */
#include "calendar/nearest_names.h"

#include <algorithm>
#include <cctype>

namespace {

char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

// Optimal string alignment distance, case ignored.
size_t Distance(std::string_view a, std::string_view b) {
    // d[i][j] is the distance between the first i letters of a and the first j of b, so each cell
    // needs only cells filled before it.
    std::vector<std::vector<size_t>> d(a.size() + 1, std::vector<size_t>(b.size() + 1));
    for (size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
    for (size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        for (size_t j = 1; j <= b.size(); ++j) {
            size_t cost = Lower(a[i - 1]) == Lower(b[j - 1]) ? 0 : 1;
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + cost});
            // Two neighbouring letters swapped cost 1 instead of 2 changes: "Beriln" is at
            // distance 1 from "Berlin".
            if (i > 1 && j > 1 && Lower(a[i - 1]) == Lower(b[j - 2]) &&
                Lower(a[i - 2]) == Lower(b[j - 1]))
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    }
    return d[a.size()][b.size()];
}

}  // namespace

std::vector<std::string> NearestNames(std::string_view typed,
                                      const std::vector<std::string>& names) {
    struct Candidate {
        size_t distance;
        size_t order;
    };
    std::vector<Candidate> candidates;
    for (size_t i = 0; i < names.size(); ++i) {
        size_t distance = Distance(typed, names[i]);
        // The limit grows with the known name: "Europe/Berlin" has 13 letters and allows 13 / 3 =
        // 4, while a name of 4 letters allows 2.
        if (distance <= std::max<size_t>(2, names[i].size() / 3))
            candidates.push_back({distance, i});
    }
    // The stable sort keeps names at the same distance in the order given.
    std::stable_sort(
        candidates.begin(), candidates.end(),
        [](const Candidate& a, const Candidate& b) { return a.distance < b.distance; });
    std::vector<std::string> nearest;
    for (size_t i = 0; i < candidates.size() && i < 3; ++i) {
        // The list is sorted, so the first name further away than the best ends it.
        if (candidates[i].distance > candidates[0].distance) break;
        nearest.push_back(names[candidates[i].order]);
    }
    return nearest;
}

std::string DidYouMean(const std::vector<std::string>& suggestions) {
    if (suggestions.empty()) return "";
    std::string text = " (did you mean ";
    for (size_t i = 0; i < suggestions.size(); ++i) {
        if (i > 0) text += i + 1 == suggestions.size() ? " or " : ", ";
        text += "'" + suggestions[i] + "'";
    }
    return text + "?)";
}

std::string UnknownNameText(std::string_view typed, const std::vector<std::string>& names,
                            std::string_view namesMissing) {
    const std::string quoted = "'" + std::string(typed) + "' is ";
    if (!namesMissing.empty()) return quoted + "not checked, as " + std::string(namesMissing);
    return quoted + "none of the " + std::to_string(names.size()) + " names the system knows" +
           DidYouMean(NearestNames(typed, names));
}
