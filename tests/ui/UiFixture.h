#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/files/FileUtils.h"
#include "engine/ui/Widget.h"
#include "support/ResourceFixture.h"
#include "support/TestDriver.h"

namespace ui_test {

// A running 640 x 960 scene played through the test driver, with a fresh
// resource folder and the engine's log lines (see ResourceFixture); the
// checked-in fixture layouts are found through a second search path.
class UiFixture : public testing_support::ResourceFixture {
protected:
    void SetUp() override {
        ResourceFixture::SetUp();
        engine::FileUtils::getInstance().addSearchPath(DOCTOR_FIXTURES "/ui");
        useDesignHeight(960.0f);
        runScene();
    }

    void useDesignHeight(float height) {
        director->setFrameSize({640.0f, height});
        director->setDesignResolutionSize({640.0f, height});
    }

    // "sheets/" + name + ".plist" over a 64 x 32 picture cut into two
    // untrimmed 32 x 32 frames `left` and `right`; the whole picture is red.
    void writeSheet(const std::string& name, const std::string& left, const std::string& right) {
        writeSolidImage("sheets/" + name + ".png", 64, 32, {255, 0, 0, 255});
        writeText("sheets/" + name + ".plist", R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict><key>frames</key><dict>
<key>)" + left + R"(</key><dict><key>x</key><integer>0</integer><key>y</key><integer>0</integer>
<key>width</key><integer>32</integer><key>height</key><integer>32</integer></dict>
<key>)" + right + R"(</key><dict><key>x</key><integer>32</integer><key>y</key><integer>0</integer>
<key>width</key><integer>32</integer><key>height</key><integer>32</integer></dict>
</dict></dict></plist>
)");
    }

    testing_support::TestDriver driver;
};

// Every phase a widget reports, as (sender name, phase) pairs.
struct TouchRecorder {
    struct Event {
        std::string name;
        int phase;
        bool operator==(const Event&) const = default;
    };

    engine::Widget::TouchCallback callback() {
        return [this](engine::Widget* sender, engine::Widget::TouchEventType type) {
            events.push_back({sender->getName(), static_cast<int>(type)});
        };
    }

    std::vector<Event> events;
};

inline std::ostream& operator<<(std::ostream& out, const TouchRecorder::Event& e) {
    return out << e.name << ":" << e.phase;
}

}  // namespace ui_test
