/*
 * Runs a rotation of ads on a one-second tick. A refresh draws an ad type by weight from the
 * current culture, then either requests a house banner or stores the other network's ids, and
 * tells the callback which it was. A house reply brings a click link and a picture URL, and the
 * picture must be in the disk cache, downloaded if needed, before a view gets it. Full-screen ads
 * take the same path ahead of time. initAdControl has to run first, as it loads configuration and
 * cache index, creates the banner and starts the tick. Late replies check a shared token and do
 * nothing once the controller is gone.
 */
#include "platform/QFAdsControl.h"

#include <tinyxml2.h>

#include <climits>
#include <cmath>
#include <cstdlib>

#include "data/QFGameUtils.h"
#include "engine/base/Log.h"
#include "engine/base/Singleton.h"
#include "engine/events/EventListener.h"
#include "engine/files/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scheduler/Scheduler.h"
#include "engine/util/Md5.h"
#include "platform/ImageFileFormat.h"
#include "platform/QFAdsFullScreenView.h"
#include "platform/QFAdsView.h"
#include "platform/QFBaseManagement.h"
#include "platform/QFDownloader.h"
#include "platform/QFNetwork.h"
#include "platform/QFRecommendControl.h"
#include "platform/QFServiceEndpoints.h"

namespace {

constexpr const char* kTickerKey = "QFAdsControl.onSecondEvent";
constexpr const char* kHouseType = "QFAd";
constexpr const char* kPubCenterType = "PubCenter";
constexpr const char* kBannerName = "480_80";

engine::FileUtils& files() {
    return engine::FileUtils::getInstance();
}

std::string writablePath(const std::string& name) {
    return files().getWritablePath() + name;
}

std::string attribute(const tinyxml2::XMLElement& element, const char* name) {
    const char* value = element.Attribute(name);
    return value ? value : "";
}

// A decimal attribute; absent, unparseable or not finite → none. Whole
// numbers only, clamped to int.
std::optional<int> number(const tinyxml2::XMLElement& element, const char* name) {
    const char* value = element.Attribute(name);
    if (!value || !*value) return std::nullopt;
    char* end = nullptr;
    const double parsed = std::strtod(value, &end);
    // The whole text has to be a number: "60" passes, while "60s" and "60 " count as none. strtod
    // also accepts "inf" and "nan", hence the finite check.
    if (end == value || *end != '\0' || !std::isfinite(parsed)) return std::nullopt;
    // Both clamps come before the cast, because converting a double outside int's range is
    // undefined. Within the range the cast drops the fraction, so "12.7" gives 12.
    if (parsed >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (parsed <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(parsed);
}

std::string childText(const tinyxml2::XMLElement& parent, const char* name) {
    const char* text = nullptr;
    // The last element of that name counts.
    for (const tinyxml2::XMLElement* child = parent.FirstChildElement(name); child;
         child = child->NextSiblingElement(name))
        text = child->GetText();
    // An empty last element gives "", even if an earlier one of that name had text.
    return text ? text : "";
}

}  // namespace

QFAdsControl* QFAdsControl::getInstance() {
    return engine::Singleton<QFAdsControl>::get([] { return new QFAdsControl(); });
}

void QFAdsControl::destroyInstance() {
    engine::Singleton<QFAdsControl>::destroy();
}

// Network and download callbacks hold only a weak pointer to this token. It expires with the
// controller, which is how a late reply knows not to touch its members.
QFAdsControl::QFAdsControl() : _alive(std::make_shared<QFAdsControl*>(this)) {}

QFAdsControl::~QFAdsControl() {
    engine::Director::getInstance()->getScheduler()->unscheduleAllForTarget(this);
    // Only after initAdControl has the stored index been loaded. Saving without that would
    // overwrite it with an empty list.
    if (_scheduled) saveLocalAdInfos();
    if (_bannerView) _bannerView->removeFromParent();
}

// Loads the stored or built-in configuration and the cache index, asks for a newer configuration
// and starts the tick. The index is loaded before it is trimmed, so that pictures beyond the limit
// from earlier runs are removed too.
void QFAdsControl::initAdControl(RefreshedCallback callback, bool testMode) {
    _callback = std::move(callback);
    _testMode = testMode;
    if (!_bannerView) _bannerView = engine::RefPtr<QFAdsView>(QFAdsView::create());
    updateAdsConfig();
    loadLocalAdInfos();
    checkLocalStorageFiles();
    requestXmlConfig();
    // The first tick refreshes.
    _refreshCounter = static_cast<float>(_refreshInterval);
    // A repeated call reloads everything above, but the tick is scheduled once; a second one would
    // make the refresh counter run twice as fast.
    if (_scheduled) return;
    _scheduled = true;
    engine::Director::getInstance()->getScheduler()->schedule([this](float) { onSecondEvent(); },
                                                              this, 1.0f, false, kTickerKey);
}

void QFAdsControl::updateAdsConfig() {
    const std::string path = writablePath(kConfigFile);
    if (files().isFileExist(path)) {
        // A failed parse has changed no member, so the unreadable file can be dropped and the
        // defaults loaded instead.
        if (parseAdsConfig(files().getStringFromFile(path))) return;
        files().removeFile(path);
    }
    loadDefaultAdConfig();
}

// Replaces the types, cultures and full-screen sizes with those of the XML. Unreadable text
// returns false before anything is cleared, and timing values the XML leaves out keep what they
// had.
bool QFAdsControl::parseAdsConfig(const std::string& text) {
    tinyxml2::XMLDocument document;
    document.Parse(text.data(), text.size());
    const tinyxml2::XMLElement* root = document.RootElement();
    if (document.Error() || !root) return false;
    _types.clear();
    _cultures.clear();
    _fullScreenSizes.clear();
    _curCulture = -1;
    for (const tinyxml2::XMLElement* group = root->FirstChildElement(); group;
         group = group->NextSiblingElement()) {
        const std::string name = group->Name();
        if (name == "Common") {
            // Small and negative intervals are raised to kMinInterval. An interval of 0 would
            // refresh on every tick.
            if (auto interval = number(*group, "Interval"))
                _refreshInterval = std::max(*interval, kMinInterval);
            if (auto after = number(*group, "IntervalAfterFailed")) _intervalAfterFailed = *after;
            if (auto wait = number(*group, "FullScreenWait")) _fullScreenWait = *wait;
        } else if (name == "AdTypes") {
            for (const tinyxml2::XMLElement* node = group->FirstChildElement(); node;
                 node = node->NextSiblingElement()) {
                AdTypeDesc type;
                if (std::string(node->Name()) == "AdType") {
                    type.AdName = attribute(*node, "Name");
                    type.Server = attribute(*node, "Server");
                    for (const tinyxml2::XMLElement* s = node->FirstChildElement(); s;
                         s = s->NextSiblingElement()) {
                        QFAdsSize size{attribute(*s, "WH"),
                                       number(*s, "Width").value_or(0),
                                       number(*s, "Height").value_or(0),
                                       attribute(*s, "AppID"),
                                       attribute(*s, "SecondaryID"),
                                       attribute(*s, "IsFullScreen") == "true"};
                        if (type.AdName == kPubCenterType && size.WH == kBannerName) {
                            _defPubcenterBannerId = size.AppID;
                            _defPubcenterUnitId = size.SecondaryID;
                        }
                        // House sizes from 480x800 up, or flagged as full screen, are also
                        // gathered in one list, from which prepareFullScreenAd draws.
                        if (type.AdName == kHouseType &&
                            ((size.Width > 479 && size.Height > 799) || size.IsFullScreen))
                            _fullScreenSizes.push_back(size);
                        // The move comes last because the checks above still read the size.
                        type.sizes.push_back(std::move(size));
                    }
                }
                // Copied before the move below takes the type's strings away.
                if (type.AdName == kHouseType) _fullAdServerUrl = type.Server;
                _types.push_back(std::move(type));
            }
        } else if (name == "CultureDescriptors") {
            for (const tinyxml2::XMLElement* node = group->FirstChildElement(); node;
                 node = node->NextSiblingElement()) {
                QFAdsCulture culture{attribute(*node, "CultureName"),
                                     number(*node, "FullScreenProbability").value_or(0),
                                     {}};
                // Added up in long long, since a single weight can already be as large as INT_MAX.
                long long sum = 0;
                bool hasHouse = false;
                for (const tinyxml2::XMLElement* e = node->FirstChildElement(); e;
                     e = e->NextSiblingElement()) {
                    // A negative weight counts as none.
                    QFAdsProbabilities entry{std::max(0, number(*e, "Probability").value_or(0)),
                                             attribute(*e, "AdType"),
                                             attribute(*e, "AlternateAdType")};
                    sum += entry.Probability;
                    hasHouse = hasHouse || entry.AdType == kHouseType;
                    culture.entries.push_back(std::move(entry));
                }
                // Weights below 100 without a house entry are filled up with one: 50 and 20 get a
                // house entry of 30. If a house entry exists, or the sum is 100 or more, the
                // weights stay as they are and the draw runs over their own total.
                if (sum <= 99 && !hasHouse)
                    culture.entries.push_back(
                        {static_cast<int>(100 - sum), kHouseType, kHouseType});
                _cultures.push_back(std::move(culture));
                // Keeps an index, not a pointer, because the vector may move its elements while it
                // grows. If several cultures are called "default", the last one counts.
                if (_cultures.back().CultureName == "default")
                    _curCulture = static_cast<int>(_cultures.size()) - 1;
            }
        }
    }
    // Without a "default" the last culture is used. With no culture the index stays -1, and
    // getRandomProb then draws nothing.
    if (_curCulture < 0 && !_cultures.empty()) _curCulture = static_cast<int>(_cultures.size()) - 1;
    return true;
}

// Fills the same members that parseAdsConfig reads from XML, so the rest of the class need not
// know where the configuration came from.
void QFAdsControl::loadDefaultAdConfig() {
    QFBaseManagement* base = QFBaseManagement::getInstance();
    _refreshInterval = 60;
    _intervalAfterFailed = 60;
    _fullScreenWait = 5;
    _types.clear();
    _cultures.clear();
    _fullScreenSizes.clear();
    AdTypeDesc house{kHouseType,
                     QFServiceEndpoints::current().adRequestHost + kRequestPath +
                         QFBaseManagement::URLEncode(base->getAdSettingKey()),
                     {{kBannerName, 480, 80, "", "", false}}};
    // These sizes go into both lists, as parsed ones do: the type's own sizes and the full-screen
    // choice.
    for (const char* name : {"360_180", "361_180", "362_180"}) {
        house.sizes.push_back({name, 480, 800, "", "", true});
        _fullScreenSizes.push_back(house.sizes.back());
    }
    // The server and the banner ids are copied out before the types are moved into the list.
    _fullAdServerUrl = house.Server;
    _defPubcenterBannerId = base->getPubCenterAppID();
    _defPubcenterUnitId = base->getPubCenterUnitID();
    AdTypeDesc pubCenter{
        kPubCenterType,
        "",
        {{kBannerName, 480, 80, _defPubcenterBannerId, _defPubcenterUnitId, false}}};
    _types = {std::move(house), std::move(pubCenter)};
    // The weights add up to 100, so a draw of 0 to 69 gives PubCenter and 70 to 99 the house ads.
    _cultures = {
        {"default", 30, {{70, kPubCenterType, "Admob"}, {30, kHouseType, kPubCenterType}}}};
    _curCulture = 0;
}

// The pointer goes into _cultures and is valid only until a configuration is loaded again; nullptr
// means there is no culture.
const QFAdsCulture* QFAdsControl::getCurCulture() const {
    return _curCulture < 0 ? nullptr : &_cultures[static_cast<std::size_t>(_curCulture)];
}

void QFAdsControl::onSecondEvent() {
    _refreshCounter += 1.0f;
    // With an interval of 60, initAdControl sets the counter to 60 and the first tick makes it 61,
    // which refreshes. From then on it starts at 0, so 61 ticks pass between refreshes.
    if (_refreshCounter > static_cast<float>(_refreshInterval)) {
        _refreshCounter = 0.0f;
        refreshAd();
    }
    if (_bannerView) _bannerView->onUpdateAdView();
}

// Draws one entry with a chance proportional to its weight, by laying the weights end to end and
// finding the stretch that holds a random number. Returns nullptr without a culture or when the
// weights add up to 0.
const QFAdsProbabilities* QFAdsControl::getRandomProb() const {
    const QFAdsCulture* culture = getCurCulture();
    if (!culture) return nullptr;
    long long total = 0;
    for (const QFAdsProbabilities& entry : culture->entries)
        total += entry.Probability;
    if (total <= 0) return nullptr;
    // The total is capped at INT_MAX before 1 is taken off, so the upper bound fits an int.
    const long long x =
        QFGameUtils::getRandomInt(0, static_cast<int>(std::min<long long>(total, INT_MAX) - 1));
    long long start = 0;
    for (const QFAdsProbabilities& entry : culture->entries) {
        // Each stretch includes its start but not its end. With weights 70, 0 and 30, x = 70 skips
        // the first two and picks the third; an entry of weight 0 is never drawn.
        if (x >= start && x < start + entry.Probability) return &entry;
        start += entry.Probability;
    }
    return nullptr;
}

// Returns the first size that fits, so the order in the configuration decides between several, or
// nullptr when none does. The pointer belongs to the type passed in.
const QFAdsSize* QFAdsControl::getTagSizeBySizeType(const AdTypeDesc& type, int kind) {
    for (const QFAdsSize& size : type.sizes) {
        const bool fits = kind == kQFAdsBanner
                              ? (size.Width == 480 && size.Height == 80) || size.WH == kBannerName
                              : (size.Width > 480 && size.Height > 799) || size.IsFullScreen;
        if (fits) return &size;
    }
    return nullptr;
}

// One turn of the rotation: prepares a full-screen ad if none is ready or on its way, then draws
// and starts the next banner.
void QFAdsControl::refreshAd() {
    // A failed full-screen preparation is tried again at the next refresh.
    if (!_fullScreenReady && !_fullRequesting && !_fullDownloading) prepareFullScreenAd();
    const QFAdsProbabilities* pick = getRandomProb();
    if (!pick) {
        if (_callback) _callback(false);
        return;
    }
    const AdTypeDesc* type = nullptr;
    // The loop runs to the end, so the last type of that name is used.
    for (const AdTypeDesc& candidate : _types)
        if (candidate.AdName == pick->AdType) type = &candidate;
    // A drawn type that is not configured, or has no banner size, ends the turn here: the shown
    // banner stays and the callback is not called.
    if (!type) return;
    const QFAdsSize* size = getTagSizeBySizeType(*type, kQFAdsBanner);
    if (!size) return;
    if (type->AdName == kHouseType) {
        _isQFAdsNow = true;
        _serverUrl = type->Server;
        _bannerSizeName = size->WH;
        requestQFAds(*size);
    } else {
        _isQFAdsNow = false;
        _additionalAppId = size->AppID;
        _additionalUnitId = size->SecondaryID;
    }
    // Tells which kind was drawn, true for house ads. It does not wait for the house ad's reply,
    // so true does not mean that a picture has arrived.
    if (_callback) _callback(_isQFAdsNow);
}

// The parameters are appended with "&", so the server prefix has to contain the start of the query
// already. A banner adds "&w=480&h=80", and the mode ends the URL as "&m=test" or "&m=live".
std::string QFAdsControl::adRequestUrl(const std::string& server, const QFAdsSize& size,
                                       const std::string& device) const {
    using Base = QFBaseManagement;
    return server + "&wh=" + Base::URLEncode(size.WH) + "&w=" + std::to_string(size.Width) +
           "&h=" + std::to_string(size.Height) +
           "&p=" + Base::URLEncode(Base::getInstance()->getPlatformCode()) +
           "&o=" + Base::URLEncode(device) + "&m=" + (_testMode ? "test" : "live");
}

// Lets one banner request run at a time; a refresh that comes meanwhile sends nothing. After a
// failure the banner keeps its present ad until a later refresh.
void QFAdsControl::requestQFAds(const QFAdsSize& size) {
    if (_bannerRequesting) return;
    _bannerRequesting = true;
    std::weak_ptr<QFAdsControl*> alive = _alive;
    QFNetwork::httpRequest(
        adRequestUrl(_serverUrl, size, QFBaseManagement::getInstance()->getDeviceID()),
        [alive](int code, const char* text) {
            // The token is checked before any member is touched. The busy flag is then cleared on
            // failure as well, or no further request would ever be sent.
            const auto self = alive.lock();
            if (!self) return;
            (*self)->_bannerRequesting = false;
            if (code == kQFNetworkSuccess) (*self)->parseQFAdInfo(kQFAdsBanner, text);
        },
        QFNetwork::kTagGet, kRequestTimeOut);
}

// Picks one of the house full-screen sizes at random and requests an ad for it. The ready flag is
// withdrawn at once and returns only when checkFullAdSetting has the picture on disk.
void QFAdsControl::prepareFullScreenAd() {
    // A server prefix of two characters or fewer counts as not configured.
    if (_fullRequesting || _fullAdServerUrl.size() <= 2) return;
    _fullScreenReady = false;
    if (_fullScreenSizes.empty()) return;
    const QFAdsSize size = _fullScreenSizes[static_cast<std::size_t>(
        QFGameUtils::getRandomInt(0, static_cast<int>(_fullScreenSizes.size()) - 1))];
    _fullScreenSizeName = size.WH;
    _fullRequesting = true;
    std::weak_ptr<QFAdsControl*> alive = _alive;
    QFNetwork::httpRequest(
        adRequestUrl(_fullAdServerUrl, size, ""),
        [alive](int code, const char* text) {
            const auto self = alive.lock();
            if (!self) return;
            (*self)->_fullRequesting = false;
            if (code == kQFNetworkSuccess) (*self)->parseQFAdInfo(kQFAdsFullScreen, text);
        },
        QFNetwork::kTagGet, kRequestTimeOut);
}

// Writes both results only when the XML can be read, so a broken reply leaves the caller's
// previous link and URL in place. A missing element gives "".
bool QFAdsControl::readAdInfo(const std::string& text, std::string* clickUrl,
                              std::string* imageUrl) {
    tinyxml2::XMLDocument document;
    document.Parse(text.data(), text.size());
    const tinyxml2::XMLElement* root = document.RootElement();
    if (document.Error() || !root) return false;
    *clickUrl = childText(*root, "clickurl");
    *imageUrl = childText(*root, "imageurl");
    return true;
}

// Each kind has its own link and picture URL, so a full-screen reply cannot disturb the banner's.
void QFAdsControl::parseQFAdInfo(int kind, const std::string& text) {
    if (kind == kQFAdsBanner) {
        if (readAdInfo(text, &_clickUrl, &_imgUrl)) checkAdSetting();
    } else {
        if (readAdInfo(text, &_fullClickUrl, &_fullImgUrl)) checkFullAdSetting();
    }
}

// Finds the stored picture of a URL and returns its file name without the folder. An index entry
// alone is not enough: the file must still exist.
std::optional<std::string> QFAdsControl::cachedFile(const std::string& url) {
    for (auto it = _localInfos.begin(); it != _localInfos.end(); ++it) {
        if (it->AdImgUrl != url) continue;
        if (files().isFileExist(writablePath(it->LocalFileName))) return it->LocalFileName;
        _localInfos.erase(it);  // its picture is gone: fetch it again
        // Leaves at once, because erasing has invalidated the iterator.
        return std::nullopt;
    }
    return std::nullopt;
}

// Fetches a picture into the writable folder, records it in the index and then calls done with the
// file name. Returns false, without ever calling done, if a download of this kind is running or
// the URL yields no file name. After a failed download done is not called either.
bool QFAdsControl::downloadPicture(const std::string& url, bool* inFlight,
                                   std::function<void(const std::string& file)> done) {
    if (*inFlight) return false;
    const std::string name = QFRecommendControl::pictureFileName(url);
    if (name.empty()) return false;
    *inFlight = true;
    std::weak_ptr<QFAdsControl*> alive = _alive;
    QFDownloader::downloadFile(
        url, name,
        [alive, url, name, inFlight, done = std::move(done)](int code, const char*) {
            // inFlight points to a member of the controller, and done may use the controller as
            // well, so this check has to come before both.
            const auto self = alive.lock();
            if (!self) return;
            *inFlight = false;
            if (code != kQFNetworkSuccess) return;
            (*self)->addLocalAdInfo({url, name});
            (*self)->saveLocalAdInfos();
            // Called after the index is saved, so the picture is already on record when a view
            // starts to use it.
            done(name);
        },
        kDownloadTimeOut);
    return true;
}

// Shows a cached picture at once, otherwise after its download. If another banner picture is still
// loading, the new ad is dropped, and the one that is loading appears with its own link.
void QFAdsControl::checkAdSetting() {
    if (const auto file = cachedFile(_imgUrl)) {
        if (_bannerView) _bannerView->refreshAdView(_clickUrl, *file);
        return;
    }
    // The picture keeps the link of its own ad, whatever comes meanwhile.
    const std::string click = _clickUrl;
    // Capturing this is allowed here because downloadPicture runs the function only after its
    // token check.
    downloadPicture(_imgUrl, &_bannerDownloading, [this, click](const std::string& file) {
        if (_bannerView) _bannerView->refreshAdView(click, file);
    });
}

// Marks the full-screen ad as ready only when its picture is on disk, so that showFullScreenAd
// never has to wait for a download.
void QFAdsControl::checkFullAdSetting() {
    if (const auto file = cachedFile(_fullImgUrl)) {
        _fullLocalFile = *file;
        _fullScreenReady = true;
        return;
    }
    // The link needs no copy as the banner's does: refreshAd requests nothing during this
    // download, and showFullScreenAd does nothing until the ad is ready, so _fullClickUrl stays
    // the one of this picture.
    downloadPicture(_fullImgUrl, &_fullDownloading, [this](const std::string& file) {
        _fullLocalFile = file;
        _fullScreenReady = true;
    });
}

// Shows the prepared ad in the given parent or, for null, in the running scene. Returns false if
// no ad is ready or there is no node to hold it; the prepared ad is then kept for another try.
bool QFAdsControl::showFullScreenAd(engine::Node* parent) {
    if (!_fullScreenReady) return false;
    if (!parent) parent = engine::Director::getInstance()->getRunningScene();
    if (!parent) return false;
    QFAdsFullScreenView* view = QFAdsFullScreenView::create(_backKeyListener.get());
    parent->addChild(view, kBannerZ);
    view->showFullAd(_fullClickUrl, _fullLocalFile);
    // Comes after the view has received its link and file, because preparing the next ad withdraws
    // the ready flag and its reply replaces both.
    prepareFullScreenAd();
    return true;
}

std::string QFAdsControl::getImageFileFormat(const std::string& url) {
    return ImageFileFormat::getImageFileFormat(url);
}

void QFAdsControl::setBannerViewVisible(bool visible) {
    if (_bannerView) _bannerView->setAdVisible(visible);
}

bool QFAdsControl::isBannerViewVisible() const {
    return _bannerView && _bannerView->isVisible();
}

// Moves the one banner view to another screen. Null means the running scene, and nothing happens
// if the view is already there or no scene is running.
void QFAdsControl::setBannerViewParent(engine::Node* parent) {
    if (!_bannerView) return;
    if (!parent) parent = engine::Director::getInstance()->getRunningScene();
    if (!parent || _bannerView->getParent() == parent) return;
    // Clean-up off: the view keeps its touch listener across screens.
    if (_bannerView->getParent()) _bannerView->removeFromParentAndCleanup(false);
    // _bannerView holds its own reference, so the view survives the moment without a parent.
    parent->addChild(_bannerView.get(), kBannerZ);
}

void QFAdsControl::setBannerViewPosMode(int mode) {
    if (_bannerView) _bannerView->setAdPosMode(mode);
}

int QFAdsControl::getBannerViewPosMode() const {
    return _bannerView ? _bannerView->getAdPosMode() : 0;
}

// The listener is held by reference count and handed to full-screen views created from now on; one
// already on screen keeps what it was given.
void QFAdsControl::setBackKeyListener(engine::EventListener* listener) {
    _backKeyListener = engine::RefPtr<engine::EventListener>(listener);
}

// Reads the index in file order, which is oldest first, as addLocalAdInfo appends and
// checkLocalStorageFiles evicts from the front. Whether a picture still exists is left to
// cachedFile.
void QFAdsControl::loadLocalAdInfos() {
    _localInfos.clear();
    const std::string path = writablePath(kIndexFile);
    if (!files().isFileExist(path)) return;
    tinyxml2::XMLDocument document;
    const std::string text = files().getStringFromFile(path);
    document.Parse(text.data(), text.size());
    const tinyxml2::XMLElement* root = document.RootElement();
    if (document.Error() || !root) {
        // An unreadable index is removed and the cache starts empty; pictures are then downloaded
        // and recorded again.
        files().removeFile(path);
        return;
    }
    for (const tinyxml2::XMLElement* entry = root->FirstChildElement("ad_infos"); entry;
         entry = entry->NextSiblingElement("ad_infos")) {
        QFAdsAdStorageInfo info{childText(*entry, "img_url"), childText(*entry, "img_file")};
        // Only the name this controller gives a URL is trusted: an edited
        // index must not make eviction delete anything else.
        if (info.LocalFileName.empty() ||
            info.LocalFileName != QFRecommendControl::pictureFileName(info.AdImgUrl)) {
            engine::log("QFAdsControl: dropped the cache entry %s", info.LocalFileName.c_str());
            continue;
        }
        _localInfos.push_back(std::move(info));
    }
}

// Adds the picture as the newest entry and then trims the cache.
void QFAdsControl::addLocalAdInfo(const QFAdsAdStorageInfo& info) {
    // The file name is derived from the URL, so an old entry for the same URL names the same file.
    // If it stayed, evicting it later would delete the picture the new entry relies on.
    std::erase_if(_localInfos,
                  [&](const QFAdsAdStorageInfo& old) { return old.AdImgUrl == info.AdImgUrl; });
    _localInfos.push_back(info);
    checkLocalStorageFiles();
}

// Evicts the oldest download first, file and entry together. Showing a cached picture does not
// move it back in the queue.
void QFAdsControl::checkLocalStorageFiles() {
    while (_localInfos.size() > kMaxCachedAds) {
        const std::string path = writablePath(_localInfos.front().LocalFileName);
        if (files().isFileExist(path)) files().removeFile(path);
        _localInfos.erase(_localInfos.begin());
    }
}

// Writes the element names that loadLocalAdInfos looks for. A failed write is only logged, and the
// list in memory remains usable.
void QFAdsControl::saveLocalAdInfos() const {
    tinyxml2::XMLDocument document;
    document.InsertEndChild(document.NewDeclaration("xml version=\"1.0\""));
    tinyxml2::XMLElement* root = document.NewElement("ROOT");
    document.InsertEndChild(root);
    for (const QFAdsAdStorageInfo& info : _localInfos) {
        tinyxml2::XMLElement* entry = root->InsertNewChildElement("ad_infos");
        // SetText stores plain text, and tinyxml2 escapes it when printing, so the "&" in a URL
        // survives the round trip.
        entry->InsertNewChildElement("img_url")->SetText(info.AdImgUrl.c_str());
        entry->InsertNewChildElement("img_file")->SetText(info.LocalFileName.c_str());
    }
    tinyxml2::XMLPrinter printer;
    document.Print(&printer);
    if (!files().writeStringToFile(printer.CStr(), writablePath(kIndexFile)))
        engine::log("QFAdsControl: could not write %s", kIndexFile);
}

// Fetches a newer configuration for later use: it is written to the file that updateAdsConfig
// reads, while the running rotation keeps its present values until initAdControl is called again.
void QFAdsControl::requestXmlConfig() {
    if (_configRequesting) return;
    _configRequesting = true;
    std::weak_ptr<QFAdsControl*> alive = _alive;
    QFNetwork::httpRequest(
        QFServiceEndpoints::current().adConfigHost + kConfigPath +
            QFBaseManagement::URLEncode(QFBaseManagement::getInstance()->getAdSettingKey()),
        [alive](int code, const char* text) {
            const auto self = alive.lock();
            if (!self) return;
            (*self)->_configRequesting = false;
            if (code != kQFNetworkSuccess) return;
            // Only a configuration replaces the stored one: a maintenance
            // page or an empty body would otherwise wipe a good one.
            tinyxml2::XMLDocument document;
            document.Parse(text);
            if (document.Error() || !document.RootElement()) return;
            files().writeStringToFile(text, writablePath(kConfigFile));
        },
        QFNetwork::kTagGet, kRequestTimeOut);
}
