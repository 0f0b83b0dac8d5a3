#include "servers/HouseAdService.h"

#include <SDL.h>
#include <SDL_image.h>

#include <memory>

namespace servers {

namespace {

std::string baseOf(const httplib::Request& req) {
    return "http://" + req.get_header_value("Host");
}

}  // namespace

std::string HouseAdService::configuration(const std::string& base) const {
    return "<AdSettings><Common Interval=\"" + std::to_string(_options.interval) +
           "\" IntervalAfterFailed=\"60\" FullScreenWait=\"5\"/><AdTypes><AdType Name=\"QFAd\" "
           "Server=\"" +
           base + "//AdvertiseInterface/request?a=" + _options.adKey +
           "\"><Size WH=\"480_80\" Width=\"480\" Height=\"80\" IsFullScreen=\"false\"/><Size "
           "WH=\"360_180\" Width=\"480\" Height=\"800\" IsFullScreen=\"true\"/></AdType><AdType "
           "Name=\"PubCenter\" Server=\"\"><Size WH=\"480_80\" Width=\"480\" Height=\"80\" "
           "AppID=\"dev-pc-app\" SecondaryID=\"dev-pc-unit\"/></AdType></AdTypes>"
           "<CultureDescriptors><Culture CultureName=\"default\" FullScreenProbability=\"30\">"
           "<Entry AdType=\"QFAd\" Probability=\"" +
           std::to_string(_options.houseWeight) +
           "\" AlternateAdType=\"PubCenter\"/><Entry AdType=\"PubCenter\" Probability=\"" +
           std::to_string(_options.pubCenterWeight) +
           "\" AlternateAdType=\"QFAd\"/></Culture></CultureDescriptors></AdSettings>";
}

std::string HouseAdService::drawPicture(int width, int height, int number, bool test) {
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32),
        &SDL_FreeSurface);
    if (!surface) return {};
    // A colour per ad, a white frame and stripes, so pictures tell apart.
    const Uint8 r = static_cast<Uint8>(60 + number * 70), g = static_cast<Uint8>(140 + number * 40);
    SDL_FillRect(surface.get(), nullptr, SDL_MapRGBA(surface->format, 255, 255, 255, 255));
    SDL_Rect inner{6, 6, width - 12, height - 12};
    SDL_FillRect(surface.get(), &inner, SDL_MapRGBA(surface->format, r, g, test ? 40 : 220, 255));
    for (int x = 20; x + 20 < width; x += 60) {
        SDL_Rect stripe{x, height / 3, 20, height / 3};
        SDL_FillRect(surface.get(), &stripe, SDL_MapRGBA(surface->format, 255, 240, 80, 255));
    }
    // Room for the worst case of an uncompressed picture.
    std::string bytes(static_cast<std::size_t>(width) * height * 4 + 65536, '\0');
    SDL_RWops* out = SDL_RWFromMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!out) return {};
    const bool saved = IMG_SavePNG_RW(surface.get(), out, 0) == 0;
    const Sint64 length = SDL_RWtell(out);
    SDL_RWclose(out);
    if (!saved || length <= 0) return {};
    bytes.resize(static_cast<std::size_t>(length));
    return bytes;
}

std::vector<Route> HouseAdService::routes() {
    auto config = [this](const httplib::Request& req, httplib::Response& res) {
        if (req.get_param_value("xmlFileName") != _options.adKey) {
            res.status = 404;
            return;
        }
        res.set_content(configuration(baseOf(req)), "text/xml");
    };
    auto request = [this](const httplib::Request& req, httplib::Response& res) {
        if (req.get_param_value("a") != _options.adKey) {
            res.status = 404;
            return;
        }
        const std::string wh = req.get_param_value("wh");
        if (wh != "480_80" && wh != "360_180" && wh != "361_180" && wh != "362_180") {
            res.set_content("<ad/>", "text/xml");
            return;
        }
        const bool banner = wh == "480_80";
        int n = 0;
        {
            // Each kind cycles through a few ads, so a later run finds its
            // pictures in the cache.
            std::lock_guard lock(_mutex);
            n = (banner ? _bannerAds++ : _fullScreenAds++) % kAdsPerKind + 1;
        }
        const std::string base = baseOf(req);
        const std::string picture = banner ? "banner-" : "fullscreen-";
        const std::string test = req.get_param_value("m") == "test" ? "-test" : "";
        res.set_content("<ad><clickurl>" + base + "/click/" + std::to_string(n) +
                            "</clickurl><imageurl>" + base + "/ads/img/" + picture +
                            std::to_string(n) + test + ".png</imageurl></ad>",
                        "text/xml");
    };
    auto image = [](const httplib::Request& req, httplib::Response& res) {
        const std::string name = req.matches[1];
        const bool test = name.find("-test") != std::string::npos;
        int width = 0, height = 0, number = 1;
        if (name.starts_with("banner-")) {
            width = 480, height = 80, number = std::atoi(name.c_str() + 7);
        } else if (name.starts_with("fullscreen-")) {
            width = 480, height = 800, number = std::atoi(name.c_str() + 11);
        } else if (name == "tall.png") {
            width = 300, height = 800;
        }
        const std::string bytes = width ? drawPicture(width, height, number, test) : "";
        if (bytes.empty()) {
            res.status = 404;
            return;
        }
        res.set_content(bytes, "image/png");
    };
    auto click = [](const httplib::Request& req, httplib::Response& res) {
        res.set_content("clicked " + std::string(req.matches[1]), "text/plain");
    };
    return {
        {"adconfig", "GET", "/AdvertiseXml/xml.action", config},
        {"adrequest", "GET", "//AdvertiseInterface/request", request},
        {"adrequest", "GET", "/AdvertiseInterface/request", request},
        {"adimage", "GET", R"(/ads/img/([A-Za-z0-9_.-]+))", image},
        {"click", "GET", R"(/click/(\d+))", click},
    };
}

}  // namespace servers
