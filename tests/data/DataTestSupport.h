/*
 * Gives the data layer's tests their own ground on disk: a fresh temporary folder to write in and
 * a named fixture folder to read resources from. SetUp points the process-wide FileUtils at both.
 * TearDown drops the singletons first, then restores the log and the clock, and only then deletes
 * the folder. Tests plant raw bytes with the free helpers, run the code under test and compare
 * files, or the log lines they chose to capture.
 */
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "data/PublicData.h"
#include "data/QFGameDatas.h"
#include "data/QFGameShared.h"
#include "data/QFUserDefault.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"

namespace data_test {

inline std::string fixture(const std::string& name) {
    return std::string(DOCTOR_FIXTURES) + "/data/" + name;
}

inline std::string makeTempDir() {
    // mkdtemp overwrites the X's in place, so the pattern needs a writable buffer of its own.
    std::string pattern = (std::filesystem::temp_directory_path() / "doctor-data-XXXXXX").string();
    const char* made = mkdtemp(pattern.data());
    // The trailing slash lets callers append bare file names; an empty result stops SetUp before
    // any path is set.
    return made ? std::string(made) + "/" : std::string();
}

inline void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

inline std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A fresh writable folder per test, the catalogue fixtures as resources, and
// every singleton of the data layer dropped afterwards.
class DataTest : public ::testing::Test {
protected:
    void SetUp() override {
        writable = makeTempDir();
        ASSERT_FALSE(writable.empty());
        engine::FileUtils::getInstance().setWritablePath(writable);
        useResources("content");
    }

    void TearDown() override {
        // Closing a store can save once more, so the singletons go while the writable path still
        // leads to this test's folder.
        resetSingletons();
        // A captured sink holds a pointer to this fixture and must not outlive it.
        engine::Log::setSink(nullptr);
        engine::Clock::setSystem();
        std::error_code ignored;
        // A test may have taken away the write permission, without which the folder's entries
        // could not be removed.
        std::filesystem::permissions(writable, std::filesystem::perms::owner_all, ignored);
        std::filesystem::remove_all(writable, ignored);
        engine::FileUtils::getInstance().setWritablePath("");
        engine::FileUtils::getInstance().setResourceRoot("");
    }

    static void resetSingletons() {
        QFGameDatas::destroyInstance();
        QFGameShared::destroyInstance();
        QFUserDefault::destroyInstance();
        PublicData::destroyInstance();
        engine::AutoreleasePool::getInstance().clear();
    }

    static void useResources(const std::string& fixtureName) {
        engine::FileUtils::getInstance().setResourceRoot(fixture(fixtureName));
    }

    std::string inWritable(const std::string& name) const { return writable + name; }
    bool exists(const std::string& name) const { return std::filesystem::exists(inWritable(name)); }

    // Collects log lines until the end of the test.
    void captureLog() {
        engine::Log::setSink([this](std::string_view line) { logLines.emplace_back(line); });
    }
    bool logged(const std::string& line) const {
        for (const std::string& l : logLines)
            if (l == line) return true;
        return false;
    }

    std::string writable;
    std::vector<std::string> logLines;
};

}  // namespace data_test
