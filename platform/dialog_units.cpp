/*
 * Does the integer arithmetic behind dialog units.
 */
#include "platform/dialog_units.h"

#include <climits>
#include <cstdint>

int MulDiv(int a, int b, int c) {
    if (c == 0) return -1;
    int64_t product = static_cast<int64_t>(a) * b;
    bool negative = (product < 0) != (c < 0);
    uint64_t magnitude = product < 0 ? 0 - static_cast<uint64_t>(product) : product;
    uint64_t divisor = c < 0 ? 0 - static_cast<uint64_t>(static_cast<int64_t>(c)) : c;
    // Adding half the divisor rounds the magnitude: 7 * 6 / 4 is (42 + 2) / 4 = 11, and -7 gives
    // -11.
    uint64_t quotient = (magnitude + divisor / 2) / divisor;
    if (quotient > (negative ? uint64_t{INT_MAX} + 1 : uint64_t{INT_MAX})) return -1;
    return negative ? static_cast<int>(0 - quotient) : static_cast<int>(quotient);
}

DialogBaseUnits BaseUnitsFromTextWidth(int alphabetWidth, int fontHeight) {
    // Over 52 letters, width / 26 is twice the average: 338 gives 13, then 7.
    return {(alphabetWidth / 26 + 1) / 2, fontHeight};
}
