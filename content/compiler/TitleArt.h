#pragma once

#include <string>
#include <vector>

#include "content/compiler/ContentTables.h"
#include "content/compiler/ScreenArt.h"

// Drawing code for the game's front door, in the patients' style
// (docs/content/style.md): the title screen (backdrop, the game's name, the
// waving patient, its buttons and captions), the free-gems list with its row
// parts, the quit dialog's card, texts and buttons, and the pictures the
// studio's reference promotion server hands out (corner icons and pictures
// of the promoted apps, under "PromoServer/", outside the game's search
// paths). Words are set in Comfortaa Bold and WenQuanYi Zen Hei.
class TitleArt {
public:
    using Picture = ScreenArt::Picture;

    static constexpr int kQuitCardWidth = 540, kQuitCardHeight = 500;
    static constexpr int kPromotePictureWidth = 346, kPromotePictureHeight = 200;
    static constexpr int kCornerWidth = 150, kCornerHeight = 200;
    // The folder of the reference promotion server in the pack.
    static constexpr const char* kServerFolder = "PromoServer";

    static std::vector<Picture> pictures(const ContentTables& tables);
    // The server's list, with "{{HOST}}" where the server writes its address.
    static std::string serverList();
};
