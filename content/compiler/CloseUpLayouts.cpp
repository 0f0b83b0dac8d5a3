/*
 * Builds the node trees of the organ close-up screens and of the monitor and X-ray layouts, and
 * pairs each with the pack path it is stored under. all() is the only way in: it makes the picture
 * of a screen first and passes it to screen(), which sets it between the backdrop and the holders.
 * The other builders stand alone and place their nodes around (0, 0). Each builder fills its root
 * completely, moves it into a LayoutDocument and then lists the sheets its frame names come from.
 * Nothing is shared between builders except the constants below.
 */
#include "content/compiler/CloseUpLayouts.h"

#include "content/compiler/BedsideLayouts.h"
#include "content/compiler/CloseUpArt.h"

namespace {

constexpr double kScreenWidth = 640, kScreenHeight = 960;
// Above the tool bar (y 60 to 200): the organ's centre is the holder's.
constexpr double kLayoutY = 200, kLayoutHeight = 700;
// Works out to x 320 and y 200 + 700 / 2 = 550. The flames and the foot pictures are placed
// relative to this point, so a change of the holder's area moves them too.
constexpr double kOrganX = kScreenWidth / 2, kOrganY = kLayoutY + kLayoutHeight / 2;
constexpr const char* kFolder = "ImgRes/UIFile/";

// The frame name comes from CloseUpArt, so the layout that takes this node has to list
// CloseUpArt's sheet, as screen() does. The setters work on the node in place, and std::move lets
// the finished node be moved out instead of copied.
LayoutNode organ(const std::string& name) {
    return std::move(
        LayoutNode("Sprite", "organ").at(kOrganX, kOrganY).frame(CloseUpArt::organFrame(name)));
}

// The foot lies a little left of the middle, under the thorns and sores.
LayoutNode footImage(const char* name, const std::string& file, double y) {
    // Both foot pictures share x 320 - 70 = 250, so only y differs between them. Touch is off,
    // which leaves touches on the foot to the other nodes.
    return std::move(
        LayoutNode("ImageView", name).anchor(0.5, 0.5).at(kOrganX - 70, y).file(file).touch(false));
}

}  // namespace

LayoutDocument CloseUpLayouts::screen(const std::string& name, const std::string& backdrop,
                                      LayoutNode picture, bool fire) {
    // The screen is 960 high but the backdrop is 1136, so the backdrop starts at -88 and ends at
    // 1048, with the same 88 units over at the bottom and the top. Change one of these heights and
    // the -88 has to change with it.
    LayoutNode root("Node", name);
    root.size(kScreenWidth, kScreenHeight);
    // Takes every touch nothing above it routes: the screen below is out of reach.
    root.add(LayoutNode("ImageView", "Panel_Back")
                 .anchor(0, 0)
                 .at(0, -88)
                 .size(CloseUpArt::kBackWidth, CloseUpArt::kBackHeight)
                 .file(backdrop)
                 .touch(true));
    // Goes in after the backdrop and before the flames and holders, so the picture keeps its place
    // between them. The parameter is spent after this move.
    root.add(std::move(picture));
    // The flames stand at (170, 800) and (470, 800), 150 to each side of the organ's centre. They
    // are loose files and need no sheet of their own.
    if (fire) {
        root.add(LayoutNode("Sprite", "zdx_fire_a")
                     .at(kOrganX - 150, kOrganY + 250)
                     .file("ImgRes/zdx_fire_a_1.png"));
        root.add(LayoutNode("Sprite", "zdx_fire_b")
                     .at(kOrganX + 150, kOrganY + 250)
                     .file("ImgRes/zdx_fire_b_1.png"));
    }
    // No fill: groups at z −1 draw before it and must still be seen.
    root.add(LayoutNode("Panel", "Panel_Layout")
                 .at(0, kLayoutY)
                 .size(kScreenWidth, kLayoutHeight)
                 .touch(false));
    root.add(LayoutNode("Node", "Panel_PropBar"));
    // Covers the full screen, so touch must stay off or it would compete with the close button and
    // the backdrop.
    root.add(LayoutNode("Panel", "Panel_TiShi").size(kScreenWidth, kScreenHeight).touch(false));
    // Top left: the home button of the screen below stays top right.
    root.add(LayoutNode("Button", "Button_Close")
                 .set("normal.frame", std::string("btn_close.png"))
                 .at(56, kScreenHeight - 56)
                 .touch(true)
                 .set("layout.left", 16)
                 .set("layout.top", 16));
    // The root is given away here, so every child must have been added before. kSheet has no
    // extension, hence the added ".plist".
    LayoutDocument document(std::move(root));
    document.sheet(std::string(CloseUpArt::kSheet) + ".plist");
    document.sheet("ImgRes/public.plist");
    return document;
}

// The trace begins on the first of its frames, a little above the middle of the monitor.
LayoutDocument CloseUpLayouts::monitor() {
    LayoutNode root("Node", "nidus_xty");
    root.add(LayoutNode("Sprite", "xty_monitor").at(0, 0).frame("xty_monitor.png"));
    root.add(LayoutNode("Sprite", "sprite_xt").at(0, 14).frame("xt_1.png"));
    LayoutDocument document(std::move(root));
    document.sheet(std::string(CloseUpArt::kSheet) + ".plist");
    return document;
}

// The swallowed thing is added between the film's background and its cover. It starts as one
// patient's picture, a loose file rather than a sheet frame.
LayoutDocument CloseUpLayouts::stomachXray() {
    LayoutNode root("Node", "nidus_stomachxg");
    root.add(LayoutNode("Sprite", "sm_xg_bg").at(0, 0).frame("xg_bg.png"));
    root.add(LayoutNode("Sprite", "xg_sh").at(20, -20).file("ImgRes/xg_sh_dashu.png"));
    root.add(LayoutNode("Sprite", "sm_xg_pm").at(0, 0).frame("xg_cover.png"));
    LayoutDocument document(std::move(root));
    document.sheet(std::string(CloseUpArt::kSheet) + ".plist");
    return document;
}

LayoutDocument CloseUpLayouts::footXray(bool monster) {
    // Around (0, 0), the centre of "Panel_Layout", like the arm's X-ray.
    constexpr double kScreenW = 460, kScreenH = 500;
    // Clipping cuts the foot and the beam to the 460 by 500 film. Nodes inside it count from its
    // corner, so (230, 250) is its middle, while the frame and the hints count from the root.
    LayoutNode screen("Panel", "xray_screen");
    screen.anchor(0.5, 0.5).at(0, 20).size(kScreenW, kScreenH).set("clipping", true).touch(false);
    const std::string bones = monster ? "xray_foot_gw.png" : "xray_foot.png";
    LayoutNode foot("Sprite", "x_shoubi");
    foot.at(kScreenW / 2, kScreenH / 2).frame(bones);
    // The same bones a second time, as a child of the first. Half of kOrganSize, 240, puts the
    // copy's centre on the centre of a 480 by 480 parent, so the two coincide. It must be added
    // before foot is moved into the film.
    foot.add(LayoutNode("Sprite", "zdx_jiao_dk")
                 .at(CloseUpArt::kOrganSize / 2.0, CloseUpArt::kOrganSize / 2.0)
                 .frame(bones));
    screen.add(std::move(foot));
    screen.add(
        LayoutNode("Sprite", "zdx_jiao_bg").at(kScreenW / 2, kScreenH / 2).frame("xray_beam.png"));
    LayoutNode root("Node", monster ? "nidus_jiaogu_gw" : "nidus_jiaogu_dashu");
    root.add(LayoutNode("Sprite", "xray_frame").at(0, 0).frame("xray_frame.png"));
    root.add(std::move(screen));
    // The hints stand on the breaks of the first three bones, one after the other.
    const double hintX[] = {-60, -20, 20};
    // Names count from 1 and the array from 0, so zdx_sb_ts_1 stands at x -60 and zdx_sb_ts_3 at x
    // 20. All start hidden.
    for (int k = 1; k <= 3; ++k)
        root.add(LayoutNode("Sprite", "zdx_sb_ts_" + std::to_string(k))
                     .at(hintX[k - 1], 90)
                     .frame("tap_hint.png")
                     .set("visible", false));
    // The one node of this layout that takes touches. It shares the film's centre at (0, 20) but
    // is smaller, reaching from -180 to 180 across.
    root.add(
        LayoutNode("Panel", "Panel_jiegu").anchor(0.5, 0.5).at(0, 20).size(360, 360).touch(true));
    LayoutDocument document(std::move(root));
    document.sheet(std::string(BedsideLayouts::kSheet) + ".plist");
    document.sheet(std::string(CloseUpArt::kSheet) + ".plist");
    return document;
}

std::vector<std::pair<std::string, LayoutDocument>> CloseUpLayouts::all() {
    std::vector<std::pair<std::string, LayoutDocument>> out;
    out.emplace_back(std::string(kFolder) + "UIXinZang.csb",
                     screen("UIXinZang", CloseUpArt::backdropFile("heart"), organ("heart"), false));
    out.emplace_back(
        std::string(kFolder) + "UIStomach.csb",
        screen("UIStomach", CloseUpArt::backdropFile("stomach"), organ("stomach"), false));
    out.emplace_back(std::string(kFolder) + "UILung.csb",
                     screen("UILung", CloseUpArt::backdropFile("lung"), organ("lung"), true));
    out.emplace_back(std::string(kFolder) + "UIXiGai.csb",
                     screen("UIXiGai", CloseUpArt::backdropFile("knee"), organ("knee"), false));
    // The ordinary foot comes first, then the monster's. The holder node is built anew in each
    // round because screen() takes it over. The upper picture's y is 550 - 260 = 290.
    for (const bool monster : {false, true}) {
        LayoutNode foot("Node", "foot");
        foot.add(footImage("jiao_dw", "ImgRes/BgTexture/jiao_dw.png", kOrganY - 260));
        LayoutNode sole = footImage("jiao_rw", "ImgRes/BgTexture/jiao_rw.png", kOrganY);
        // The monster's foot is its own green.
        if (monster) sole.color(150, 230, 140);
        foot.add(std::move(sole));
        const std::string name = monster ? "UIJiaogw" : "UIJiao";
        out.emplace_back(std::string(kFolder) + name + ".csb",
                         screen(name, "ImgRes/BgTexture/jiao_bg.png", std::move(foot), false));
    }
    out.emplace_back(std::string(kFolder) + "RERirov/nidus_xty.csb", monitor());
    out.emplace_back(std::string(kFolder) + "RERirov/nidus_stomachxg.csb", stomachXray());
    out.emplace_back(std::string(kFolder) + "RERirov/nidus_jiaogu_dashu.csb", footXray(false));
    out.emplace_back(std::string(kFolder) + "RERirov/nidus_jiaogu_gw.csb", footXray(true));
    return out;
}
