#pragma once

#include <string>

#include "engine/layout/LayoutParameter.h"

namespace engine {

// What a layout file adds to a node beyond its node properties: its relative
// layout parameter and the id its timeline tracks use to find it. Every widget
// carries it; nodes and sprites made by the layout loader do too.
class LayoutInfo {
public:
    virtual ~LayoutInfo() = default;

    void setLayoutParameter(const LayoutParameter& parameter) { _layoutParameter = parameter; }
    const LayoutParameter& getLayoutParameter() const { return _layoutParameter; }

    // Empty: no timeline track can address the node.
    void setTimelineId(const std::string& id) { _timelineId = id; }
    const std::string& getTimelineId() const { return _timelineId; }

protected:
    LayoutInfo() = default;
    LayoutInfo(const LayoutInfo&) = default;
    LayoutInfo& operator=(const LayoutInfo&) = default;

private:
    LayoutParameter _layoutParameter;
    std::string _timelineId;
};

}  // namespace engine
