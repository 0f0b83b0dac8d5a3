/*
 * Answers the game's calls to the phone's host from desktop objects. The constructor fills the
 * bridge from one table of names, signatures and lambdas, and makes the video and sharing objects
 * the current instances of their packages. A call then runs from the bridge through a logging
 * wrapper to its lambda, which unpacks the arguments and either forwards them to a member, answers
 * from the configuration or only writes a log line. The bridge and both packages hold on to this
 * object, so the destructor has to detach it from them, and the bridge must outlive the host.
 */
#include "host/DesktopHost.h"

#include <cctype>
#include <cstdio>
#include <utility>
#include <vector>

#include "engine/base/Log.h"
#include "engine/bridge/HostBridge.h"
#include "engine/bridge/SharePackage.h"
#include "engine/bridge/VideoAdPackage.h"

namespace {

using engine::HostValue;
using Args = std::vector<HostValue>;

// Gives a value as log text. A value that holds none of the three types gives an empty text.
std::string describe(const HostValue& value) {
    if (const int* number = std::get_if<int>(&value)) return std::to_string(*number);
    if (const bool* flag = std::get_if<bool>(&value)) return *flag ? "true" : "false";
    if (const std::string* text = std::get_if<std::string>(&value)) return "\"" + *text + "\"";
    return {};
}

// Strings come quoted, so the arguments hall, an empty string and 3 are logged as "hall", "", 3.
// An empty first string still adds its two quotes, which is why testing out for emptiness is
// enough to place the commas.
std::string describe(const Args& args) {
    std::string out;
    for (const HostValue& arg : args)
        out += (out.empty() ? "" : ", ") + describe(arg);
    return out;
}

// RFC 3986 unreserved characters stay, everything else is %XX.
std::string percentEncoded(const std::string& text) {
    std::string out;
    // The bytes are taken as unsigned because isalnum accepts no negative values and %02X must
    // print exactly two digits. A space becomes %20, and a two-byte UTF-8 letter becomes two
    // groups such as %C3%A9.
    for (const unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            // Room for the percent sign, two digits and the closing null.
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            out += hex;
        }
    }
    return out;
}

}  // namespace

const char* DesktopHost::buildPackageName() {
    return DOCTOR_PACKAGE_NAME;
}

const char* DesktopHost::buildVersion() {
    return DOCTOR_VERSION;
}

// Members are built in the order the class declares them, so _config and _overlay must stay
// declared before the members that take them here. The initialisers read _config and not config,
// which has been moved from by then.
DesktopHost::DesktopHost(engine::HostBridge& bridge, Config config)
    : _bridge(bridge),
      _config(std::move(config)),
      _ads(_overlay, _config.settings.interstitialSeconds),
      _analytics(_config.writableFolder),
      _gallery(_config.galleryFolder),
      _videos(_overlay, {_config.settings.videoReadyAfterSeconds, _config.settings.videoPlaySeconds,
                         _config.settings.videosNeverAvailable}),
      _sharing(_overlay, _config.writableFolder),
      _storePages(_overlay) {
    registerMethods();
    engine::VideoAdPackage::setInstance(&_videos);
    engine::SharePackage::setInstance(&_sharing);
}

DesktopHost::~DesktopHost() {
    // Each instance is cleared only while it is still this host's, so one that was installed later
    // stays in place.
    if (engine::VideoAdPackage::getInstance() == &_videos)
        engine::VideoAdPackage::setInstance(nullptr);
    if (engine::SharePackage::getInstance() == &_sharing)
        engine::SharePackage::setInstance(nullptr);
    // The registered lambdas hold this, so they go before the members they use are destroyed. It
    // empties the whole bridge, not just the names registered here.
    _bridge.removeAllMethods();
}

// Only the subject is encoded: "Help me" ends the link as ?subject=Help%20me. The address goes in
// as configured.
std::string DesktopHost::supportMailLink() const {
    return "mailto:" + _config.settings.supportMailTo +
           "?subject=" + percentEncoded(_config.settings.supportMailSubject);
}

void DesktopHost::registerMethods() {
    struct Entry {
        const char* name;
        const char* signature;
        engine::HostBridge::Method method;
    };
    const Entry entries[] = {
        {"showAdView", "(I)V",
         [this](const Args& a) {
             _ads.setBannerVisible(std::get<int>(a[0]) != 0);
             return HostValue{};
         }},
        {"setAdViewPos", "(I)V",
         [this](const Args& a) {
             _ads.setBannerPosition(std::get<int>(a[0]));
             return HostValue{};
         }},
        {"showInterAdView", "()V",
         [this](const Args&) {
             _ads.showInterstitial();
             return HostValue{};
         }},
        {"trackEvent", "(Ljava/lang/String;Ljava/lang/String;I)V",
         [this](const Args& a) {
             _analytics.trackEvent(std::get<std::string>(a[0]), std::get<std::string>(a[1]),
                                   std::get<int>(a[2]));
             return HostValue{};
         }},
        {"saveImageToGallery", "(Ljava/lang/String;)V",
         [this](const Args& a) {
             _gallery.saveImage(std::get<std::string>(a[0]));
             return HostValue{};
         }},
        {"isInstallApp", "(Ljava/lang/String;)Z",
         [this](const Args& a) {
             return HostValue{_config.settings.installedApps.count(std::get<std::string>(a[0])) !=
                              0};
         }},
        {"getGamePackageName", "()Ljava/lang/String;",
         [this](const Args&) { return HostValue{_config.packageName}; }},
        {"getVersion", "()Ljava/lang/String;",
         [this](const Args&) { return HostValue{_config.version}; }},
        {"getOnLineConfig", "(Ljava/lang/String;)Ljava/lang/String;",
         [this](const Args& a) {
             const auto found = _config.settings.onlineConfig.find(std::get<std::string>(a[0]));
             // A key the settings do not hold is answered with an empty string, not an error.
             return HostValue{found != _config.settings.onlineConfig.end() ? found->second
                                                                           : std::string()};
         }},
        {"shake", "()V",
         [](const Args&) {
             engine::log("host: vibrate");
             return HostValue{};
         }},
        {"jniCallSendMail", "()V",
         [this](const Args&) {
             // The link is only logged; no mail program is opened.
             engine::log("host: support mail %s", supportMailLink().c_str());
             return HostValue{};
         }},
    };
    for (const Entry& entry : entries) {
        // The bridge has checked the arguments against the signature.
        _bridge.registerMethod(
            entry.name, entry.signature,
            [name = std::string(entry.name), method = entry.method](const Args& args) {
                // The table ends with this function, so the wrapper keeps its own copies of the
                // name and method. Logging first puts the call's line ahead of whatever the method
                // logs itself.
                engine::log("host: %s(%s)", name.c_str(), describe(args).c_str());
                return method(args);
            });
    }
}
