#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "platform/QFAdsConfig.h"

namespace engine {
class EventListener;
class Node;
}  // namespace engine
class QFAdsView;

// The studio's house ads. The configuration is fetched from the studio's
// server at each start and stored ("QFAdSettings.xml"); it applies at the
// next start (the built-in one before the first). Every refresh interval a
// weighted draw picks the banner's source; a house pick asks the ad server
// for an ad, whose picture is downloaded once under its URL's MD5 name and
// listed in "QFAdsLocal.xml" (at most 20, oldest dropped with its file). A
// full-screen ad is prepared the same way and shown on request. Main thread.
class QFAdsControl : public engine::Ref {
public:
    static constexpr const char* kConfigFile = "QFAdSettings.xml";
    static constexpr const char* kIndexFile = "QFAdsLocal.xml";
    static constexpr const char* kConfigPath = "/AdvertiseXml/xml.action?xmlFileName=";
    static constexpr const char* kRequestPath = "//AdvertiseInterface/request?a=";
    static constexpr std::size_t kMaxCachedAds = 20;
    static constexpr float kRequestTimeOut = 20.0f;
    static constexpr float kDownloadTimeOut = 30.0f;
    static constexpr int kBannerZ = 9999;
    static constexpr int kMinInterval = 10;

    using RefreshedCallback = std::function<void(bool houseAd)>;

    static QFAdsControl* getInstance();
    static void destroyInstance();

    // Start of a run: the stored (or built-in) configuration, the picture
    // cache, the fetch of the next configuration and the one-second ticker.
    void initAdControl(RefreshedCallback callback, bool testMode);
    void updateAdsConfig();
    // False (and nothing changed) for text without a root element.
    bool parseAdsConfig(const std::string& text);
    void loadDefaultAdConfig();
    void onSecondEvent();
    // The entry the draw picks, or none.
    const QFAdsProbabilities* getRandomProb() const;
    void refreshAd();
    void requestQFAds(const QFAdsSize& size);
    void prepareFullScreenAd();
    void parseQFAdInfo(int kind, const std::string& text);
    // The link and picture URL of an ad server's answer ("" when absent; the
    // last of each counts); false without a root element.
    static bool readAdInfo(const std::string& text, std::string* clickUrl, std::string* imageUrl);
    // Shows the prepared full-screen ad in `parent` (null: the running
    // scene); false when none is ready.
    bool showFullScreenAd(engine::Node* parent);
    static std::string getImageFileFormat(const std::string& url);
    // The first banner (kind 0) or full-screen (kind 1) size of `type`.
    static const QFAdsSize* getTagSizeBySizeType(const AdTypeDesc& type, int kind);

    void setBannerViewVisible(bool visible);
    bool isBannerViewVisible() const;
    void setBannerViewParent(engine::Node* parent);
    void setBannerViewPosMode(int mode);
    int getBannerViewPosMode() const;
    // The screen's back-key listener, off while a full-screen ad shows.
    void setBackKeyListener(engine::EventListener* listener);

    void loadLocalAdInfos();
    void addLocalAdInfo(const QFAdsAdStorageInfo& info);
    void checkLocalStorageFiles();
    // Writes the index in one piece.
    void saveLocalAdInfos() const;
    void requestXmlConfig();

    int getRefreshInterval() const { return _refreshInterval; }
    int getIntervalAfterFailed() const { return _intervalAfterFailed; }
    int getFullScreenWait() const { return _fullScreenWait; }
    const std::string& getAdditionalAppId() const { return _additionalAppId; }
    const std::string& getAdditionalUnitId() const { return _additionalUnitId; }
    const std::string& getQFAdsServerUrl() const { return _serverUrl; }
    const std::string& getQFAdsFullAdServerUrl() const { return _fullAdServerUrl; }
    const std::string& getQFAdsBannerSizeName() const { return _bannerSizeName; }
    const std::string& getQFAdsFullScreenSizeName() const { return _fullScreenSizeName; }
    bool getIsFullScreenAdReady() const { return _fullScreenReady; }
    const std::string& getDefPubcenterBannerID() const { return _defPubcenterBannerId; }
    const std::string& getDefPubcenterUnitID() const { return _defPubcenterUnitId; }
    bool getIsQFAdsNow() const { return _isQFAdsNow; }
    const std::string& getCurRequestAdClickUrl() const { return _clickUrl; }
    const std::string& getQFAdsServerImgUrl() const { return _imgUrl; }
    const std::string& getQFFullScreenAdClickUrl() const { return _fullClickUrl; }
    const std::string& getQFFullScreenAdImgUrl() const { return _fullImgUrl; }
    const std::string& getQFFullScreenLocalFile() const { return _fullLocalFile; }
    const std::vector<AdTypeDesc>& getAdTypes() const { return _types; }
    const std::vector<QFAdsCulture>& getCultures() const { return _cultures; }
    const QFAdsCulture* getCurCulture() const;
    const std::vector<QFAdsSize>& getFullScreenSizes() const { return _fullScreenSizes; }
    const std::vector<QFAdsAdStorageInfo>& getLocalAdInfos() const { return _localInfos; }
    QFAdsView* getBannerView() const { return _bannerView.get(); }
    bool isConfigRequesting() const { return _configRequesting; }
    bool isBannerRequesting() const { return _bannerRequesting; }
    bool isFullScreenRequesting() const { return _fullRequesting; }

private:
    QFAdsControl();
    ~QFAdsControl() override;
    // The ad request URL for `size` on `server`, each value encoded.
    std::string adRequestUrl(const std::string& server, const QFAdsSize& size,
                             const std::string& device) const;
    // The cached file of `url` whose file is still there; a listed picture
    // whose file is gone is forgotten.
    std::optional<std::string> cachedFile(const std::string& url);
    // Downloads the picture of `url`; `done` gets the stored file name.
    bool downloadPicture(const std::string& url, bool* inFlight,
                         std::function<void(const std::string& file)> done);
    void checkAdSetting();
    void checkFullAdSetting();

    RefreshedCallback _callback;
    bool _testMode = false;
    bool _scheduled = false;
    int _refreshInterval = 60;
    int _intervalAfterFailed = 60;
    int _fullScreenWait = 5;
    float _refreshCounter = 0.0f;
    std::string _additionalAppId, _additionalUnitId;
    std::string _serverUrl, _fullAdServerUrl;
    std::string _bannerSizeName, _fullScreenSizeName;
    bool _fullScreenReady = false;
    std::string _defPubcenterBannerId, _defPubcenterUnitId;
    bool _isQFAdsNow = false;
    std::string _clickUrl, _imgUrl, _fullClickUrl, _fullImgUrl, _fullLocalFile;
    std::vector<AdTypeDesc> _types;
    std::vector<QFAdsCulture> _cultures;
    std::vector<QFAdsSize> _fullScreenSizes;
    int _curCulture = -1;
    std::vector<QFAdsAdStorageInfo> _localInfos;
    engine::RefPtr<QFAdsView> _bannerView;
    engine::RefPtr<engine::EventListener> _backKeyListener;
    bool _configRequesting = false;
    bool _bannerRequesting = false;
    bool _fullRequesting = false;
    bool _bannerDownloading = false;
    bool _fullDownloading = false;
    // Answers that come after the controller is gone are dropped.
    std::shared_ptr<QFAdsControl*> _alive;
};
