#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "servers/Route.h"

namespace servers {

// The house-ad routes: the configuration (group "adconfig"), ad requests
// ("adrequest", on the double-slash path the game sends and on the plain
// one), the ad pictures it draws itself ("adimage") and clicks ("click").
class HouseAdService {
public:
    static constexpr int kAdsPerKind = 3;
    // How the answers name their pictures: plain "banner-1.png"; ".gif"
    // names, which the game must not download; capital extensions with a
    // query, "banner-1.PNG?v=2", which it must still store as PNG.
    enum class PictureNames { Png, Gif, CapitalWithQuery };
    struct Options {
        std::string adKey = "doctorclinic_android";
        int interval = 10;
        int houseWeight = 100;
        int pubCenterWeight = 0;
        PictureNames pictureNames = PictureNames::Png;
    };
    // "png", "gif" or "upper"; nullopt for another name.
    static std::optional<PictureNames> pictureNamesCalled(const std::string& name);

    explicit HouseAdService(Options options) : _options(std::move(options)) {}

    std::vector<Route> routes();
    // The configuration answered to a request that reached `base`.
    std::string configuration(const std::string& base) const;
    // A `width` × `height` picture of ad `number` as PNG bytes.
    static std::string drawPicture(int width, int height, int number, bool test);

private:
    Options _options;
    std::mutex _mutex;
    int _bannerAds = 0;
    int _fullScreenAds = 0;
};

}  // namespace servers
