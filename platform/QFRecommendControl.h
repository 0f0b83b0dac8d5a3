#pragma once

#include <memory>
#include <mutex>
#include <set>
#include <string>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/base/RefVector.h"
#include "platform/QFRecommendStorageInfo.h"

namespace engine {
class EventListener;
class Node;
}  // namespace engine
namespace tinyxml2 {
class XMLDocument;
}
class QFRecommendView;

// Cross-promotion: the studio's other apps, fetched once a run from the
// studio's server, with their corner icons and quit-dialog pictures
// downloaded one app at a time into the writable folder and kept there with
// an index ("QFRecomInfos.xml"), so the corner and the quit dialog work
// offline once loaded. This game's own app is never shown. A ticker every
// second lets the corner load its icon and, about once a minute, picks
// another app for the corner and fetches the next app's pictures. Main thread.
class QFRecommendControl : public engine::Ref {
public:
    static constexpr const char* kIndexFile = "QFRecomInfos.xml";
    static constexpr const char* kListPath = "/recommend/more_android.json";
    static constexpr float kRequestTimeOut = 20.0f;
    static constexpr float kDownloadTimeOut = 30.0f;
    // The ticks counted before a refresh; the refresh comes on the tick after.
    static constexpr int kRefreshPeriod = 60;
    // Apps that dropped out of the server's list are forgotten beyond this.
    static constexpr std::size_t kMaxStoredApps = 20;
    // A store link shorter than this cannot be opened.
    static constexpr std::size_t kMinLinkLength = 4;

    static QFRecommendControl* getInstance();
    // Stops the ticker and what is in flight, saves the index, drops the
    // instance (tests start each case afresh).
    static void destroyInstance();

    // The studio's server: scheme, host and optional port, no trailing slash;
    // empty means offline (the stored list is used, nothing is fetched).
    void setServerHost(const std::string& host) { _serverHost = host; }
    const std::string& getServerHost() const { return _serverHost; }

    // Start of a run: the stored index, the corner's pick, the server's list
    // and the one-second ticker (scheduled once).
    void initRecommendInfos(const std::string& ownPackageId);
    // The corner icon moves to `parent` at `zOrder` and shows.
    void showTriRecommend(engine::Node* parent, int zOrder);
    void hideTriRecommend();
    // Opens the quit dialog in `parent` at `zOrder` with a random ready app;
    // `backKeyListener` (may be null) is off while the dialog is up.
    void showQuitRecommendLayer(engine::Node* parent, int zOrder,
                                engine::EventListener* backKeyListener);
    void setViewScale(float scale);

    // Fetches the server's list (one request at a time).
    void requestRecomdInfo();
    // Merges the apps of a server answer; text that is not the list changes
    // nothing.
    void parseRecomdInfo(const std::string& text);
    // A new app is appended; a known one keeps its place and its pictures
    // unless one of its links changed. Either way it counts as listed.
    void addLocalRecomInfo(QFRecommendStorageInfo* info);
    QFRecommendStorageInfo* getRecomInfoByID(const std::string& id) const;
    void clearRecomInfos();
    void loadLocalRecomInfos();
    // Writes the index in one piece: a killed game leaves the old or the new.
    void saveLocalRecomInfos();
    // Forgets unlisted apps beyond the limit (with their files) and rebuilds
    // the index from the list.
    void checkRecomLocalStorageFiles();
    // A usable store link and a picture that loads.
    bool validateRecommendInfo(QFRecommendStorageInfo* info) const;
    // Starts the pictures of the next app that needs them.
    void onHandleDownloadFiles();
    bool startDownloadTagRecomTriIcon();
    bool startDownloadTagRectImage();
    void onDownloadTagRecomInfoDone(QFRecommendStorageInfo* info);
    // Gives the corner a random ready app.
    void onRefreshTriReconmend();
    void onSecondUpdate(float dt);

    const engine::RefVector<QFRecommendStorageInfo>& getRecomInfos() const { return _infos; }
    QFRecommendView* getView() const { return _view.get(); }
    float getViewScale() const { return _viewScale; }
    int getTickCount() const { return _tickCount; }
    bool isRequesting() const { return _requesting; }
    bool isDownloading() const { return _downloading; }

    // The file a picture from `url` is stored under: the URL's MD5 in
    // lowercase hex and its image extension; "" without an extension.
    static std::string pictureFileName(const std::string& url);

private:
    QFRecommendControl();
    ~QFRecommendControl() override;
    void freshDocument();
    // Ready apps other than this game.
    std::vector<QFRecommendStorageInfo*> showable() const;
    // Ends the target's chain: it is passed over until every candidate failed.
    void giveUpTarget();
    // Starts the download of `url` into the target's `field`, then `next`.
    bool startDownload(const std::string& url, std::string QFRecommendStorageInfo::*field,
                       void (QFRecommendControl::*next)());
    void startDownloadTagRectImageChain();
    void onPictureDone();

    std::string _ownId;
    std::string _serverHost;
    engine::RefVector<QFRecommendStorageInfo> _infos;
    std::unique_ptr<tinyxml2::XMLDocument> _document;
    engine::RefPtr<QFRecommendView> _view;
    engine::RefPtr<QFRecommendStorageInfo> _target;
    // Apps whose pictures failed in this run, passed over by the downloads.
    std::set<std::string> _failed;
    bool _downloading = false;
    bool _requesting = false;
    int _refreshPeriod = kRefreshPeriod;
    int _tickCount = 0;
    bool _scheduled = false;
    float _viewScale = 1.0f;
    std::mutex _lock;
    // Network callbacks hold it weakly: an answer after destruction is dropped.
    std::shared_ptr<QFRecommendControl*> _alive;
};
