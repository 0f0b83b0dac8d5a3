#pragma once

#include <string>
#include <utility>
#include <vector>

#include "content/compiler/ContentTables.h"
#include "content/compiler/LayoutDocument.h"

// The operation screen's layouts around the patient, one set per patient:
// the patient lying on the bed in the room ("UIFile/Role/UIRole_<path>.csb",
// with the tool bar holder, the symptom holder "Panel_Layout" centred on the
// body, the hint holder, the face parts and the tray), the arm X-ray close-up
// and the blood-pressure close-up. Their pictures come from BedsideArt.
class BedsideLayouts {
public:
    // The sheet of the pictures every patient shares.
    static constexpr const char* kSheet = "ImgRes/UIGame";
    static std::string patientSheet(const std::string& path) { return "ImgRes/role_" + path; }

    // Frame and file names shared with the art.
    static std::string bodyFrame(const std::string& path) { return "role_body_" + path + ".png"; }
    static std::string clothesFrame(const std::string& path) {
        return "role_yifu_" + path + ".png";
    }
    static std::string xrayArmFrame(const std::string& path) { return "xray_arm_" + path + ".png"; }
    static constexpr const char* kRoomFile = "ImgRes/BgTexture/op_room.png";

    explicit BedsideLayouts(const ContentTables& tables) : _tables(tables) {}

    // Every layout with its pack path, in a fixed order.
    std::vector<std::pair<std::string, LayoutDocument>> all() const;

private:
    static LayoutDocument patient(const std::string& path);
    static LayoutDocument armCloseUp(const std::string& path);
    static LayoutDocument gaugeCloseUp(const std::string& path);

    const ContentTables& _tables;
};
