// The libFuzzer side of one target: the build names it in FUZZ_TARGET_NAME.
#include <cstdio>
#include <cstdlib>

#include "fuzz/support/FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fuzz::Entry entry = [] {
        const fuzz::Target* target = fuzz::findTarget(FUZZ_TARGET_NAME);
        if (!target) {
            std::fprintf(stderr, "no fuzz target called %s\n", FUZZ_TARGET_NAME);
            std::abort();
        }
        return target->entry;
    }();
    return entry(data, size);
}
