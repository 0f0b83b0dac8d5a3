/*
 * Maps raw 31-bit draws onto integer ranges and percentages; both kinds of draw advance the same
 * generator, so results depend on call order.
 */
#include "data/QFGameUtils.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "engine/base/Clock.h"

void QFGameUtils::initRandomSeed() {
    srand48(static_cast<long>(engine::Clock::nowMilliseconds()));
}

int QFGameUtils::getRandomInt(int a, int b) {
    const std::int64_t low = std::min(a, b);
    const std::int64_t span = static_cast<std::int64_t>(std::max(a, b)) - low + 1;  // <= 2^32
    // lrand48 gives 31 bits; scaling keeps the result below low + span.
    const std::int64_t draw = lrand48();
    // For 1 to 6, a draw of 2^30 gives 1 + 3 = 4. The product stays below 2^63, so it cannot
    // overflow.
    return static_cast<int>(low + ((draw * span) >> 31));
}

bool QFGameUtils::getRandomBool(int percent) {
    // The quotient runs from 0 to 100 and reaches 100 only for draws of 10000 and 10001.
    return percent > getRandomInt(0, 10001) / 100;
}
