/*
 * Builds the layout trees that place the bedside pictures: for each patient a full screen with
 * room, bed and body, an arm X-ray close-up and a blood-pressure close-up. Each tree is assembled
 * from the leaves up, since a node is moved into its parent once its own children are in, and the
 * document then lists the sprite sheets its frames need. Positions count upwards from the bottom,
 * unlike in the pictures, and are derived from the sizes in BedsideArt, so the two have to stay in
 * step.
 */
#include "content/compiler/BedsideLayouts.h"

#include "content/compiler/BedsideArt.h"

namespace {

constexpr double kScreenWidth = 640, kScreenHeight = 960;
// The bed rests at y = 100 (where stage 6 puts it); "Panel_Layout" starts
// there too, so its centre is the body centre on the bed.
constexpr double kBedY = 100;
// Children of the bed are placed from its lower left corner, so this is the middle of the bed. On
// screen the body centre is (320, 100 + 430 = 530), and "Panel_Layout", 860 high from y = 100, has
// its centre there too.
constexpr double kBodyX = BedsideArt::kBedWidth / 2.0;
constexpr double kBodyY = BedsideArt::kBodyCentreOnBed;
// The face frames' skull centre lies 10 units below the frame's middle and
// 235 above the body centre; the eyes 2.7 below the skull centre, 37.8 apart
// from it (head space × 1.35, docs/content/style.md).
constexpr double kFaceY = kBodyY + 245;
// 235 − 2.7 gives 232.3, as 235 + 10 gives the 245 above. On the bed the eyes are at (252.2,
// 662.3) and (327.8, 662.3).
constexpr double kEyeY = kBodyY + 232.3, kEyeDx = 37.8;

}  // namespace

LayoutDocument BedsideLayouts::patient(const std::string& path) {
    LayoutNode bed("Sprite", "role_bed");
    bed.anchor(0.5, 0).at(kScreenWidth / 2, kBedY).frame("role_bed.png");
    bed.add(LayoutNode("Sprite", "role_body").at(kBodyX, kBodyY).frame(bodyFrame(path)));
    // Same point as the body, because both pictures share one canvas; added after it to lie on
    // top.
    bed.add(LayoutNode("Sprite", "role_yifu").at(kBodyX, kBodyY).frame(clothesFrame(path)));
    bed.add(LayoutNode("Sprite", "Sprite_Face").at(kBodyX, kFaceY).frame(path + "_eye_1.png"));
    bed.add(LayoutNode("Sprite", "Sprite_mouth").at(kBodyX, kFaceY).frame(path + "_mouth_1.png"));
    // Eyes are numbered from 0 but tears from 1, so "Sprite_Tears_1" belongs to "Img_Eyes_0". Both
    // tears sit 6 to the left of their eye, not mirrored, and start hidden.
    for (int i = 0; i < 2; ++i) {
        const double x = kBodyX + (i == 0 ? -kEyeDx : kEyeDx);
        bed.add(LayoutNode("ImageView", "Img_Eyes_" + std::to_string(i))
                    .at(x, kEyeY)
                    .frame(path + "_eyeball.png")
                    .touch(false));
        bed.add(LayoutNode("Sprite", "Sprite_Tears_" + std::to_string(i + 1))
                    .at(x - 6, kEyeY - 46)
                    .frame("public_yl_1.png")
                    .set("visible", false));
    }

    LayoutNode root("Node", "UIRole_" + path);
    root.size(kScreenWidth, kScreenHeight);
    // Added first to lie behind everything else. Anchored at the lower left, the room's 1136 units
    // reach 176 above the 960 of the layout.
    root.add(LayoutNode("ImageView", "role_room")
                 .anchor(0, 0)
                 .size(BedsideArt::kRoomWidth, BedsideArt::kRoomHeight)
                 .file(kRoomFile)
                 .touch(false));
    // The bed is moved away here, so its children have to be added before this line.
    root.add(std::move(bed));
    root.add(LayoutNode("Sprite", "Prop_pan").at(96, 880).frame("op_tray.png"));
    root.add(LayoutNode("Panel", "Panel_zdx_pos")
                 .anchor(0.5, 0.5)
                 .at(96, 886)
                 .size(16, 16)
                 .touch(false));
    root.add(LayoutNode("Sprite", "role_shelf")
                 .anchor(0.5, 0)
                 .at(kScreenWidth / 2, 30)
                 .frame("op_shelf.png"));
    // No fill: groups at z −1 draw before it and must still be seen.
    root.add(LayoutNode("Panel", "Panel_Layout")
                 .at(0, kBedY)
                 .size(kScreenWidth, kScreenHeight - kBedY)
                 .touch(false));
    root.add(LayoutNode("Node", "Panel_PropBar"));
    root.add(LayoutNode("Panel", "Panel_TiShi").size(kScreenWidth, kScreenHeight).touch(false));
    LayoutDocument document(std::move(root));
    document.sheet(std::string(kSheet) + ".plist");
    document.sheet(patientSheet(path) + ".plist");
    document.sheet("ImgRes/public.plist");
    return document;
}

LayoutDocument BedsideLayouts::armCloseUp(const std::string& path) {
    // Around (0, 0), the centre of "Panel_Layout". The arm and the beam slide
    // inside the clipped screen of the X-ray frame.
    constexpr double kScreenW = 460, kScreenH = 500;
    // Centred 20 above the middle, where the glass of the frame picture is. Inside the panel,
    // positions count from its lower left corner, so half its size is the centre.
    LayoutNode screen("Panel", "xray_screen");
    screen.anchor(0.5, 0.5).at(0, 20).size(kScreenW, kScreenH).set("clipping", true).touch(false);
    LayoutNode arm("Sprite", "x_shoubi");
    arm.at(kScreenW / 2, kScreenH / 2).frame(xrayArmFrame(path));
    // The break is a child of the arm and moves with it; (215, 220) is the middle of the 430 × 440
    // arm picture.
    arm.add(LayoutNode("Sprite", "zdx_sb_dk").at(215, 220).frame("xray_break.png"));
    screen.add(std::move(arm));
    screen.add(
        LayoutNode("Sprite", "zdx_sb_bg").at(kScreenW / 2, kScreenH / 2).frame("xray_beam.png"));

    LayoutNode root("Node", "nidus_jiegu_" + path);
    // The frame goes in before the screen, whose X-ray then covers the frame's dark glass. The tap
    // hint comes later, outside the clipped panel.
    root.add(LayoutNode("Sprite", "xray_frame").at(0, 0).frame("xray_frame.png"));
    root.add(std::move(screen));
    root.add(
        LayoutNode("Sprite", "zdx_sb_ts").at(0, 20).frame("tap_hint.png").set("visible", false));
    // The one node here that takes touches, a 300 × 300 area centred on the screen.
    root.add(
        LayoutNode("Panel", "Panel_jiegu").anchor(0.5, 0.5).at(0, 20).size(300, 300).touch(true));
    LayoutDocument document(std::move(root));
    document.sheet(std::string(kSheet) + ".plist");
    document.sheet(patientSheet(path) + ".plist");
    return document;
}

LayoutDocument BedsideLayouts::gaugeCloseUp(const std::string& path) {
    // The board stands beside the cuffed arm; the column rises from its bulb.
    constexpr double kBoardX = -150, kBoardY = 60;
    LayoutNode root("Node", "nidus_xyyui_" + path);
    root.add(LayoutNode("Sprite", "xyy_board").at(kBoardX, kBoardY).frame("xyy_board.png"));
    // The foot is at −150, which is 460 from the top of the 500-high board and inside the bulb.
    // Anchored at its lower edge, the column keeps that foot in place when it is stretched.
    root.add(LayoutNode("Sprite", "spt_xyy")
                 .anchor(0.5, 0)
                 .at(kBoardX, kBoardY - 210)
                 .frame("xyy_column.png"));
    LayoutDocument document(std::move(root));
    // No frame here depends on the patient, only the root's name does, so the shared sheet is
    // enough.
    document.sheet(std::string(kSheet) + ".plist");
    return document;
}

std::vector<std::pair<std::string, LayoutDocument>> BedsideLayouts::all() const {
    std::vector<std::pair<std::string, LayoutDocument>> out;
    for (const auto& patient : _tables.patients()) {
        const std::string& path = patient.path;
        // The loop variable `patient` hides the method of that name, so the call below needs its
        // class prefix.
        out.emplace_back("ImgRes/UIFile/Role/UIRole_" + path + ".csb",
                         BedsideLayouts::patient(path));
        out.emplace_back("ImgRes/UIFile/RERirov/nidus_jiegu_" + path + ".csb", armCloseUp(path));
        out.emplace_back("ImgRes/UIFile/RERirov/nidus_xyyui_" + path + ".csb", gaugeCloseUp(path));
    }
    return out;
}
