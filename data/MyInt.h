#pragma once

#include <cstdint>

// A counter whose value never lies in memory as it is: it is kept as a random
// mask plus a remainder (and a decoy that takes no part), redrawn on every set,
// so a memory scanner cannot find the gem balance by its value.
class MyInt {
public:
    MyInt() { setNum(0); }
    explicit MyInt(int value) { setNum(value); }

    void setNum(int value);
    int getNum() const;

private:
    std::int32_t _mask = 0;
    std::int32_t _decoy = 0;
    std::int32_t _remainder = 0;
};
