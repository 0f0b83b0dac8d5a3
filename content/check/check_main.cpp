// content_check PACK_DIR MANIFEST: verifies a compiled pack; prints every
// problem and exits with 1 when there is one.
#include <cstdio>
#include <exception>

#include "content/check/PackCheck.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s PACK_DIR MANIFEST\n", argv[0]);
        return 2;
    }
    try {
        const auto problems = PackCheck::run(argv[1], argv[2]);
        for (const auto& problem : problems)
            std::fprintf(stderr, "content check: %s\n", problem.c_str());
        if (!problems.empty()) {
            std::fprintf(stderr, "content check: %zu problems in %s\n", problems.size(), argv[1]);
            return 1;
        }
        std::printf("content check: %s is sound\n", argv[1]);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "content check: %s\n", error.what());
        return 1;
    }
    return 0;
}
