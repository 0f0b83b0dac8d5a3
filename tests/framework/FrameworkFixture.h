#pragma once

#include <string>

#include "data/DataTestSupport.h"
#include "engine/text/BitmapFont.h"
#include "framework/StringTable.h"

namespace framework_test {

inline std::string fixture(const std::string& name) {
    return std::string(DOCTOR_FIXTURES) + "/framework/" + name;
}

// The data layer's fresh writable folder and singletons, with one of this
// folder's fixtures as the resource root; the string table and the font
// cache are dropped afterwards too.
class FrameworkTest : public data_test::DataTest {
protected:
    void SetUp() override {
        DataTest::SetUp();
        engine::FileUtils::getInstance().setResourceRoot(fixture(resourceFolder()));
    }

    void TearDown() override {
        StringTable::destroyInstance();
        engine::BitmapFont::purgeCache();
        DataTest::TearDown();
    }

    virtual std::string resourceFolder() const { return "strings"; }
};

}  // namespace framework_test
