// Every input a fuzzer once broke a loader with stays mended: the inputs
// under fuzz/regressions/TARGET/ go through the same entry point the fuzzer
// used (a failure aborts this binary, naming the input last started).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/support/FuzzTargets.h"

namespace fs = std::filesystem;

namespace {

const fs::path kRegressions = fs::path(DOCTOR_FIXTURES) / ".." / ".." / "fuzz" / "regressions";

std::vector<std::uint8_t> readBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

TEST(FuzzReplay, EverySavedInputIsFiledUnderAKnownTarget) {
    ASSERT_TRUE(fs::is_directory(kRegressions)) << kRegressions;
    for (const fs::directory_entry& entry : fs::directory_iterator(kRegressions)) {
        if (entry.path().filename() == "README.md") continue;
        EXPECT_TRUE(entry.is_directory() && fuzz::findTarget(entry.path().filename().string()))
            << entry.path() << " is not the folder of a fuzz target";
    }
}

TEST(FuzzReplay, SavedInputsRunCleanlyThroughTheirTarget) {
    for (const fuzz::Target& target : fuzz::allTargets()) {
        const fs::path folder = kRegressions / target.name;
        if (!fs::is_directory(folder)) continue;
        for (const fs::directory_entry& input : fs::directory_iterator(folder)) {
            SCOPED_TRACE(input.path().string());
            std::fprintf(stderr, "replaying %s\n", input.path().c_str());
            const std::vector<std::uint8_t> bytes = readBytes(input.path());
            EXPECT_EQ(target.entry(bytes.data(), bytes.size()), 0);
        }
    }
}
