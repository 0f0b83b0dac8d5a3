#pragma once

#include <string>

// One promoted app of "Promote_Data.json".
struct GamePublicData {
    int ID = 0;
    std::string Icon;
    std::string Name_EN;
    std::string Name_CN;
    int New_GemNumber = 0;
    int GemNumber = 0;
    std::string Android;  // the app's store package name
    int Android_Order = 0;
    std::string WinPhone;
    int WinPhone_Order = 0;
};
