#pragma once

#include <string>
#include <vector>

// The records of a house-ad configuration, as read from the studio's XML.

// One ad size of an ad type ("480_80" is the banner).
struct QFAdsSize {
    std::string WH;
    int Width = 0;
    int Height = 0;
    std::string AppID;
    std::string SecondaryID;
    bool IsFullScreen = false;
};

// An ad network or the house ads ("QFAd"), with its request URL prefix.
struct AdTypeDesc {
    std::string AdName;
    std::string Server;
    std::vector<QFAdsSize> sizes;
};

// One weighted entry of a culture's draw.
struct QFAdsProbabilities {
    int Probability = 0;
    std::string AdType;
    std::string AlternateAdType;
};

// The draw of one culture ("default" is the one used).
struct QFAdsCulture {
    std::string CultureName;
    int FullScreenProbability = 0;
    std::vector<QFAdsProbabilities> entries;
};

// One cached ad picture: its URL and its file in the writable folder.
struct QFAdsAdStorageInfo {
    std::string AdImgUrl;
    std::string LocalFileName;
};

// Which kind of size a lookup wants.
enum QFAdsSizes { kQFAdsBanner = 0, kQFAdsFullScreen = 1 };
