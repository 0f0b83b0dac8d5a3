/*
 * Plays the ad server for a client over plain HTTP. The configuration tells the client where to
 * ask for ads, an ad request is answered with a click link and a picture link, and both links lead
 * back to the routes here. The pictures are not files: they are drawn from their names when asked
 * for, which is why the ad request and the picture route must agree on how names are built. The
 * configuration and the ad request need the matching key, and the two ad counters are changed
 * under the mutex.
 */
#include "servers/HouseAdService.h"

#include <zlib.h>

#include <cstdint>

namespace servers {

namespace {

// Takes the host from the request, so the links lead back to the address by which the client
// reached the server.
std::string baseOf(const httplib::Request& req) {
    return "http://" + req.get_header_value("Host");
}

}  // namespace

// Matches exactly, case included; another name gives no value and leaves the decision to the
// caller.
std::optional<HouseAdService::PictureNames> HouseAdService::pictureNamesCalled(
    const std::string& name) {
    if (name == "png") return PictureNames::Png;
    if (name == "gif") return PictureNames::Gif;
    if (name == "upper") return PictureNames::CapitalWithQuery;
    return std::nullopt;
}

// The full-screen size is labelled "360_180" but declared as 480 by 800, the size the picture
// route draws. The double slash before AdvertiseInterface is part of the address, and routes()
// registers that spelling.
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

// Writes the pixels as raw RGB rows, packs them with zlib and wraps them in PNG chunks; a failed
// compression gives an empty string. The fill colour is cut to a byte, so it wraps: ad 2 gets 200,
// 220, while ad 3 gets 270 and 260, which become 14 and 4. A test picture differs in its blue
// part, 40 instead of 220.
std::string HouseAdService::drawPicture(int width, int height, int number, bool test) {
    // A colour per ad, a white frame and yellow stripes, so pictures tell apart.
    const std::uint8_t fill[3] = {static_cast<std::uint8_t>(60 + number * 70),
                                  static_cast<std::uint8_t>(140 + number * 40),
                                  static_cast<std::uint8_t>(test ? 40 : 220)};
    const std::uint8_t white[3] = {255, 255, 255}, stripe[3] = {255, 240, 80};
    std::string rows;
    // One filter byte per row and three bytes per pixel: 480 by 80 takes 80 * (1 + 1440) = 115280
    // bytes.
    rows.reserve(static_cast<std::size_t>(height) * (1 + width * 3));
    for (int y = 0; y < height; ++y) {
        // PNG expects this byte before each row; without it the first colour byte would be read as
        // the filter type.
        rows += '\0';  // no filter
        for (int x = 0; x < width; ++x) {
            const bool frame = x < 6 || y < 6 || x >= width - 6 || y >= height - 6;
            // Stripes 20 pixels wide, 60 apart, in the middle third of the height. In a 480 by 80
            // banner they cover x = 20 to 39, 80 to 99 and so on up to 440 to 459, and y = 26 to
            // 52.
            const bool striped = x >= 20 && x + 20 < width && (x - 20) % 60 < 20 &&
                                 y >= height / 3 && y < 2 * height / 3;
            const std::uint8_t* colour = frame ? white : striped ? stripe : fill;
            rows.append(reinterpret_cast<const char*>(colour), 3);
        }
    }
    // The buffer has the worst-case size; compress() then overwrites packedSize with the length
    // really used.
    uLongf packedSize = compressBound(static_cast<uLong>(rows.size()));
    std::string packed(packedSize, '\0');
    if (compress(reinterpret_cast<Bytef*>(packed.data()), &packedSize,
                 reinterpret_cast<const Bytef*>(rows.data()),
                 static_cast<uLong>(rows.size())) != Z_OK)
        return {};
    // Cuts off the unused rest, which would otherwise end up in the IDAT chunk.
    packed.resize(packedSize);

    // PNG stores its numbers with the highest byte first: 480 becomes 00 00 01 E0.
    auto bigEndian = [](std::uint32_t value) {
        return std::string{static_cast<char>(value >> 24), static_cast<char>(value >> 16),
                           static_cast<char>(value >> 8), static_cast<char>(value)};
    };
    // The length counts the data alone, while the checksum covers the type and the data.
    auto chunk = [&](const std::string& type, const std::string& data) {
        const std::string body = type + data;
        const auto crc =
            crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()));
        return bigEndian(static_cast<std::uint32_t>(data.size())) + body +
               bigEndian(static_cast<std::uint32_t>(crc));
    };
    const std::string header = bigEndian(static_cast<std::uint32_t>(width)) +
                               bigEndian(static_cast<std::uint32_t>(height)) +
                               std::string{8, 2, 0, 0, 0};  // 8-bit RGB
    // The order is fixed by the format: signature, header, pixels, then an empty end chunk.
    return std::string("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", header) + chunk("IDAT", packed) +
           chunk("IEND", "");
}

// The configuration and ad handlers hold this, so the service must outlive the routes.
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
        // An unknown size is still a valid request and gets an empty ad, not a 404. The three
        // sizes other than the banner share the full-screen ads.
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
            // The number starts at 1 and wraps: with three ads per kind, counts 0, 1, 2, 3 would
            // give 1, 2, 3, 1. Locked because requests can run on several threads.
            n = (banner ? _bannerAds++ : _fullScreenAds++) % kAdsPerKind + 1;
        }
        const std::string base = baseOf(req);
        const std::string picture = banner ? "banner-" : "fullscreen-";
        const std::string test = req.get_param_value("m") == "test" ? "-test" : "";
        // The extension decides how the picture link fares: ".gif" ends in a 404, while ".PNG?v=2"
        // is drawn, since the query is not part of the path the picture route matches.
        const char* extension = _options.pictureNames == PictureNames::Gif ? ".gif"
                                : _options.pictureNames == PictureNames::CapitalWithQuery
                                    ? ".PNG?v=2"
                                    : ".png";
        res.set_content("<ad><clickurl>" + base + "/click/" + std::to_string(n) +
                            "</clickurl><imageurl>" + base + "/ads/img/" + picture +
                            std::to_string(n) + test + extension + "</imageurl></ad>",
                        "text/xml");
    };
    auto image = [](const httplib::Request& req, httplib::Response& res) {
        const std::string name = req.matches[1];
        const bool test = name.find("-test") != std::string::npos;
        int width = 0, height = 0, number = 1;
        if (name.starts_with("banner-")) {
            // Skips the 7 characters of "banner-". atoi stops at the first non-digit, so
            // "banner-2-test.png" gives 2.
            width = 480, height = 80, number = std::atoi(name.c_str() + 7);
        } else if (name.starts_with("fullscreen-")) {
            width = 480, height = 800, number = std::atoi(name.c_str() + 11);
        } else if (name == "tall.png") {
            width = 300, height = 800;
        }
        // Only PNG names are drawn (in either case): a ".gif" is not found.
        const std::size_t dot = name.rfind('.');
        const std::string extension = dot == std::string::npos ? "" : name.substr(dot);
        const bool png = extension == ".png" || extension == ".PNG";
        // A width of 0 marks an unknown name. Unknown names, other extensions and a failed drawing
        // all end as empty bytes and so as a 404.
        const std::string bytes = width && png ? drawPicture(width, height, number, test) : "";
        if (bytes.empty()) {
            res.status = 404;
            return;
        }
        res.set_content(bytes, "image/png");
    };
    auto click = [](const httplib::Request& req, httplib::Response& res) {
        res.set_content("clicked " + std::string(req.matches[1]), "text/plain");
    };
    // The ad request is listed with one and with two leading slashes, because the configuration's
    // address produces the double one.
    return {
        {"adconfig", "GET", "/AdvertiseXml/xml.action", config},
        {"adrequest", "GET", "//AdvertiseInterface/request", request},
        {"adrequest", "GET", "/AdvertiseInterface/request", request},
        {"adimage", "GET", R"(/ads/img/([A-Za-z0-9_.-]+))", image},
        {"click", "GET", R"(/click/(\d+))", click},
    };
}

}  // namespace servers
