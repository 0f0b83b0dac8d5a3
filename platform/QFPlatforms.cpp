/*
 * Routes the game's platform requests either to the host activity, through callHost and the
 * bridge, or to the ad, video, sharing and recommendation singletons. initPlatformEnvs has to run
 * before house ads can appear, because it settles _houseAdsEnabled and registers the refresh
 * callback. Banner state lives in _curAdVisile and _curAdType: screens change the first, ad
 * refreshes the second, and both paths end in updateAdView, which decides which banner shows. Host
 * calls that return a value fall back to a default when the bridge gives none.
 */
#include "platform/QFPlatforms.h"

#include <cstdlib>
#include <optional>
#include <vector>

#include "data/QFGameDatas.h"
#include "data/QFGameUtils.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/base/Singleton.h"
#include "engine/bridge/HostBridge.h"
#include "engine/device/OpenUrl.h"
#include "engine/scene/Director.h"
#include "platform/PlatformSettings.h"
#include "platform/QFAdsControl.h"
#include "platform/QFBaseManagement.h"
#include "platform/QFRecommendControl.h"
#include "platform/RewardVideoBase.h"
#include "platform/SocialShareBase.h"

namespace {

// The argument half of a JNI method descriptor; callers append the return type, so adding "Z"
// gives a method that takes one string and returns a boolean.
constexpr const char* kStringArgument = "(Ljava/lang/String;)";

// Kept outside the instance so that it outlives destroyInstance; a value set before the singleton
// exists still counts at the next initPlatformEnvs.
bool houseAdsOverride = false;

engine::HostBridge& host() {
    return engine::HostBridge::getInstance();
}

// A host method without a result; `failureLine` (if any) is logged when the
// host does not have it.
void callHost(const char* name, const std::string& signature,
              const std::vector<engine::HostValue>& args, const char* failureLine) {
    // The call comes first in the condition, so it is made even when failureLine is null; a null
    // line just makes the failure silent.
    if (!host().callVoid(name, signature, args) && failureLine) engine::log("%s", failureLine);
}

}  // namespace

QFPlatforms* QFPlatforms::getInstance() {
    return engine::Singleton<QFPlatforms>::get([] { return new QFPlatforms(); });
}

void QFPlatforms::destroyInstance() {
    engine::Singleton<QFPlatforms>::destroy();
}

// The override is left out here, so getHouseAdsEnabled reports the plain build setting until
// initPlatformEnvs runs.
QFPlatforms::QFPlatforms() : _houseAdsEnabled(PlatformSettings::kHouseAdsEnabled) {}

void QFPlatforms::initPlatformEnvs() {
    SocialShareBase::getInstance()->shareInit();
    RewardVideoBase* videos = RewardVideoBase::getInstance();
    videos->init();
    videos->isReady(AdVideoAny);
    _isDebugMode = 0;
    // Must be settled before the test below and before any banner call, since the banner methods
    // touch QFAdsControl only when this flag is set.
    _houseAdsEnabled = PlatformSettings::kHouseAdsEnabled || houseAdsOverride;
    QFBaseManagement::getInstance()->initialize();
    if (_houseAdsEnabled) {
        QFAdsControl* ads = QFAdsControl::getInstance();
        // Each banner refresh comes back through this callback, which records the source and
        // redraws, so a screen need not ask again when the source changes.
        ads->initAdControl([this](bool ok) { onQFAdsBannerAdRefreshed(ok); }, false);
        ads->prepareFullScreenAd();
    }
    QFRecommendControl::getInstance()->initRecommendInfos(PlatformSettings::kGamePackageId);
}

void QFPlatforms::setHouseAdsOverride(bool on) {
    houseAdsOverride = on;
}

void QFPlatforms::setBackKeyListener(engine::EventListener* listener) {
    QFAdsControl::getInstance()->setBackKeyListener(listener);
}

void QFPlatforms::onAppPaused() {
    // A rewarded video has the screen: the game stays exactly as it is.
    if (getIsPlayingVideo()) return;
    // Pausing the director also stops its frame animation.
    engine::Director::getInstance()->pause();
    engine::AudioEngine::getInstance().pauseBackgroundMusic();
}

void QFPlatforms::onAppResume() {
    if (getIsPlayingVideo()) return;
    engine::Director::getInstance()->resume();
    // Music comes back only if the player's setting is on; without this test, returning to the app
    // would start music the player had switched off.
    if (QFGameDatas::getInstance()->getIsMusic())
        engine::AudioEngine::getInstance().resumeBackgroundMusic();
}

bool QFPlatforms::getIsPlayingVideo() const {
    return RewardVideoBase::getInstance()->getIsPlayingVedio();
}

bool QFPlatforms::getIsHighPerformance() const {
    return engine::Director::getInstance()->getFrameSize().width >= kHighPerformanceWidth;
}

// The wish is stored before updateAdView reads it, and the parent is set before the house banner
// can be made visible. The platform banner takes no parent.
void QFPlatforms::setAdView(bool visible, engine::Node* parent) {
    _curAdVisile = visible;
    if (_houseAdsEnabled) QFAdsControl::getInstance()->setBannerViewParent(parent);
    updateAdView();
}

void QFPlatforms::onQFAdsBannerAdRefreshed(bool ok) {
    _curAdType = ok ? kAdTypeHouse : kAdTypePlatform;
    updateAdView();
}

// Recomputes both banners from the stored state, so it can be called repeatedly. Before the first
// refresh _curAdType is kAdTypeNone, which counts as "not house": a screen that wants a banner
// then gets the platform one.
void QFPlatforms::updateAdView() {
    // At most one banner shows: the house banner when the last refresh
    // picked it, else the platform banner as the screen wants.
    const bool houseBanner = _houseAdsEnabled && _curAdType == kAdTypeHouse;
    setPlatformAdVisible(!houseBanner && _curAdVisile);
    if (_houseAdsEnabled)
        QFAdsControl::getInstance()->setBannerViewVisible(houseBanner && _curAdVisile);
}

// Both banners are given the position, whichever is showing, so a later change of source needs no
// new call. Code 2, for example, goes to the platform as 2 and to the house banner as mode 5.
void QFPlatforms::setAdPos(int code) {
    _curAdPos = code;
    if (_houseAdsEnabled)
        QFAdsControl::getInstance()->setBannerViewPosMode(houseBannerPosMode(code));
    setPlatformAdPos(code);
}

int QFPlatforms::houseBannerPosMode(int code) {
    switch (code) {
        case 1:
            return 1;
        case 2:
            return 5;
        default:
            return 2;
    }
}

void QFPlatforms::showInterAD() {
    // The draw is made even with house ads off, so the random sequence the
    // rest of the game sees does not depend on the switch.
    const bool houseDraw = QFGameUtils::getRandomBool(50);
    // With no house ad ready the platform interstitial still shows.
    if (houseDraw && _houseAdsEnabled && QFAdsControl::getInstance()->showFullScreenAd(nullptr))
        return;
    showPlatformInterAd();
}

void QFPlatforms::trackEvent(const std::string& name) {
    trackEventWithParams(name, 0, "");
}

void QFPlatforms::trackEventWithParams(const std::string& name, int value,
                                       const std::string& params) {
    // The values must follow the descriptor's order, which is name, params, then the number; this
    // differs from the order of this method's own parameters.
    callHost("trackEvent", "(Ljava/lang/String;Ljava/lang/String;I)V", {name, params, value},
             "Tracking error");
}

void QFPlatforms::saveImageToPhotos(const std::string& path) {
    callHost("saveImageToGallery", std::string(kStringArgument) + "V", {path},
             "saveImageToGallery error");
}

bool QFPlatforms::isInstallApp(const std::string& packageName) {
    // A host that gives no answer counts as "not installed".
    return host()
        .callBool("isInstallApp", std::string(kStringArgument) + "Z", {packageName})
        .value_or(false);
}

std::string QFPlatforms::getTargetPlatformString() {
    return host().callString("getGamePackageName", "()Ljava/lang/String;").value_or("");
}

void QFPlatforms::openURL(const std::string& url) {
    engine::OpenUrl::open(url);
}

void QFPlatforms::openAppToStore(const std::string& url) {
    engine::OpenUrl::open(url);
}

void QFPlatforms::openRateUS() {
    openURL(std::string("market://details?id=") + PlatformSettings::kGamePackageId);
}

void QFPlatforms::showTriangleRecommendLayer(engine::Node* parent, int zOrder) {
    QFRecommendControl::getInstance()->showTriRecommend(parent, zOrder);
}

void QFPlatforms::hideTriangleRecommendLayer() {
    QFRecommendControl::getInstance()->hideTriRecommend();
}

void QFPlatforms::showQuitRecommendLayer(engine::Node* parent, int zOrder,
                                         engine::EventListener* backKeyListener) {
    QFRecommendControl::getInstance()->showQuitRecommendLayer(parent, zOrder, backKeyListener);
}

void QFPlatforms::openSendMail() {
    callHost("jniCallSendMail", "()V", {}, nullptr);
}

std::string QFPlatforms::getCurrentAppVersion() {
    return host().callString("getVersion", "()Ljava/lang/String;").value_or("1.0");
}

void QFPlatforms::deviceVibrate() {
    // getIsVibrateEnable is the single gate for vibration; it returns true at present, so each
    // call reaches the host.
    if (getIsVibrateEnable()) callHost("shake", "()V", {}, nullptr);
}

// The base of the typed getters: when the host gives no value the result is "", which
// getOnLineConfig_Bool turns into false and getOnLineConfig_Int into 0. A caller cannot tell a
// missing key from an empty value.
std::string QFPlatforms::getOnLineConfig_String(const std::string& key) {
    const std::optional<std::string> value = host().callString(
        "getOnLineConfig", std::string(kStringArgument) + "Ljava/lang/String;", {key});
    if (!value) return "";
    engine::log("****************************");
    engine::log("%s", value->c_str());
    return *value;
}

bool QFPlatforms::getOnLineConfig_Bool(const std::string& key) {
    return getOnLineConfig_String(key) == "true";
}

int QFPlatforms::getOnLineConfig_Int(const std::string& key) {
    return std::atoi(getOnLineConfig_String(key).c_str());
}

void QFPlatforms::setPlatformAdVisible(bool visible) {
    // The host method takes an int, as the (I)V descriptor says, so the flag is sent as 1 or 0.
    callHost("showAdView", "(I)V", {visible ? 1 : 0}, "Ad error");
}

void QFPlatforms::setPlatformAdPos(int code) {
    callHost("setAdViewPos", "(I)V", {code}, "Ad error");
}

void QFPlatforms::showPlatformInterAd() {
    engine::log("show intAd");
    callHost("showInterAdView", "()V", {}, "intAd error");
}
