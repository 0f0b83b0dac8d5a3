/*
 * Splits a value into a random mask and a remainder whose wrapping sum restores it.
 */
#include "data/MyInt.h"

#include "data/QFGameUtils.h"

namespace {

constexpr int kMaskRange = 999999;

}  // namespace

void MyInt::setNum(int value) {
    // With a mask of 500 the value 7 leaves a remainder of -493, and getNum() adds the two back to
    // 7.
    _mask = QFGameUtils::getRandomInt(-kMaskRange, kMaskRange);
    _decoy = QFGameUtils::getRandomInt(-kMaskRange, kMaskRange);
    // Wrapping arithmetic: any int splits and joins again without overflow.
    _remainder = static_cast<std::int32_t>(static_cast<std::uint32_t>(value) -
                                           static_cast<std::uint32_t>(_mask));
}

int MyInt::getNum() const {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(_mask) +
                                     static_cast<std::uint32_t>(_remainder));
}
