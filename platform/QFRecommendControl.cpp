/*
 * Keeps a stored list of promoted apps and feeds the corner icon and the quit dialog from it. At
 * start the index file is read and shown from first; the server's list is then merged in, and
 * missing pictures are fetched one app at a time, the icon before the rectangular picture. An app
 * can be shown once both downloads are through and validateRecommendInfo has accepted it. The
 * one-second ticker rotates the icon and restarts the download search. _infos is the working list,
 * and _document is its XML image, rebuilt by checkRecomLocalStorageFiles before saving.
 */
#include "platform/QFRecommendControl.h"

#include <rapidjson/document.h>
#include <tinyxml2.h>

#include <algorithm>
#include <cctype>

#include "data/JsonFields.h"
#include "data/QFGameUtils.h"
#include "engine/base/Log.h"
#include "engine/base/Singleton.h"
#include "engine/files/FileUtils.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scheduler/Scheduler.h"
#include "engine/util/Md5.h"
#include "platform/ImageFileFormat.h"
#include "platform/PlatformSettings.h"
#include "platform/QFDownloader.h"
#include "platform/QFNetwork.h"
#include "platform/QFQuitRecommend.h"
#include "platform/QFRecommendView.h"

namespace {

constexpr const char* kTickerKey = "QFRecommendControl.onSecondUpdate";
constexpr const char* kRoot = "ROOT";
constexpr const char* kEntry = "recom_info";

engine::FileUtils& files() {
    return engine::FileUtils::getInstance();
}

std::string writablePath(const std::string& name) {
    return files().getWritablePath() + name;
}

// The index's fields of one app, by element name.
struct IndexField {
    const char* element;
    std::string QFRecommendStorageInfo::*member;
};
constexpr IndexField kIndexFields[] = {
    {"id", &QFRecommendStorageInfo::id},
    {"name", &QFRecommendStorageInfo::name},
    {"tri_img_url", &QFRecommendStorageInfo::triImgUrl},
    {"tri_img_file", &QFRecommendStorageInfo::triImgFile},
    {"rect_img_url", &QFRecommendStorageInfo::rectImgUrl},
    {"rect_img_file", &QFRecommendStorageInfo::rectImgFile},
    {"recom_url", &QFRecommendStorageInfo::recomUrl},
};

// A missing element and an element without text both read as "", so an incomplete entry loads with
// empty fields instead of failing.
std::string childText(const tinyxml2::XMLElement& parent, const char* name) {
    const tinyxml2::XMLElement* child = parent.FirstChildElement(name);
    const char* text = child ? child->GetText() : nullptr;
    return text ? text : "";
}

// Only names this controller makes (an MD5 in hex and an extension) are
// deleted: the index is a file on disk, and a name read back from it must not
// reach anything else in the writable folder.
bool isOwnPictureName(const std::string& name) {
    // The first dot must come right after 32 characters, which also guarantees that the range
    // checked next exists. A name with no dot fails here too, and a path separator among those
    // characters fails the hex test.
    const std::size_t dot = name.find('.');
    if (dot != 32) return false;
    if (!std::all_of(name.begin(), name.begin() + 32,
                     [](unsigned char c) { return std::isdigit(c) || (c >= 'a' && c <= 'f'); }))
        return false;
    // Taken from the first dot to the end, so a name with a second extension, such as ".png.jpg",
    // matches none of the four.
    const std::string extension = name.substr(dot);
    return extension == ".png" || extension == ".jpg" || extension == ".tif" ||
           extension == ".webp";
}

// An empty name means the picture was never downloaded and is passed over silently; a foreign name
// is logged and its file stays.
void deletePicture(const std::string& name) {
    if (name.empty()) return;
    if (!isOwnPictureName(name)) {
        engine::log("QFRecommendControl: kept %s (not a promotion picture)", name.c_str());
        return;
    }
    const std::string path = writablePath(name);
    if (files().isFileExist(path)) files().removeFile(path);
}

}  // namespace

QFRecommendControl* QFRecommendControl::getInstance() {
    return engine::Singleton<QFRecommendControl>::get([] { return new QFRecommendControl(); });
}

void QFRecommendControl::destroyInstance() {
    engine::Singleton<QFRecommendControl>::destroy();
}

// _alive points at this object and is owned by it. Network callbacks hold weak references to it,
// so they can tell when the controller is gone.
QFRecommendControl::QFRecommendControl()
    : _serverHost(PlatformSettings::kPromotionHost),
      _alive(std::make_shared<QFRecommendControl*>(this)) {
    freshDocument();
}

QFRecommendControl::~QFRecommendControl() {
    // The whole entry: the scheduler must not hold on to a freed target.
    engine::Director::getInstance()->getScheduler()->unscheduleAllForTarget(this);
    // Writes _document as it was last loaded or rebuilt; changes made to _infos since the last
    // checkRecomLocalStorageFiles are not in it.
    if (_document && _document->RootElement()) saveLocalRecomInfos();
    if (_view) _view->removeFromParent();
}

// Leaves a declaration and an empty root element, so code that runs after it can rely on
// RootElement being there.
void QFRecommendControl::freshDocument() {
    _document = std::make_unique<tinyxml2::XMLDocument>();
    _document->InsertEndChild(_document->NewDeclaration("xml version=\"1.0\""));
    _document->InsertEndChild(_document->NewElement(kRoot));
}

// The order matters: the own id must be known before showable filters by it, and the stored list
// is loaded and shown before the request, so an icon can appear without waiting for the network. A
// repeated call reloads and asks again but keeps the one ticker.
void QFRecommendControl::initRecommendInfos(const std::string& ownPackageId) {
    _ownId = ownPackageId;
    if (!_view) _view = engine::RefPtr<QFRecommendView>(QFRecommendView::create());
    loadLocalRecomInfos();
    onRefreshTriReconmend();
    requestRecomdInfo();
    _refreshPeriod = kRefreshPeriod;
    _tickCount = 0;
    if (_scheduled) return;
    _scheduled = true;
    // On the controller, not the view: the view changes parents, and a
    // parent's clean-up would stop the view's own timers.
    engine::Director::getInstance()->getScheduler()->schedule(
        [this](float dt) { onSecondUpdate(dt); }, this, 1.0f, false, kTickerKey);
}

void QFRecommendControl::showTriRecommend(engine::Node* parent, int zOrder) {
    if (!_view || !parent) return;
    // A node can have only one parent, so the view is taken off the old one first. Passing false
    // skips the clean-up, which would stop its actions and timers; _view keeps it alive in
    // between.
    if (_view->getParent()) _view->removeFromParentAndCleanup(false);
    parent->addChild(_view.get(), zOrder);
    _view->setRecommendLayerVisible(true);
}

void QFRecommendControl::hideTriRecommend() {
    if (_view) _view->setRecommendLayerVisible(false);
}

void QFRecommendControl::showQuitRecommendLayer(engine::Node* parent, int zOrder,
                                                engine::EventListener* backKeyListener) {
    // Tested before the dialog is made, because creating it already switches the back-key listener
    // off.
    if (!parent) return;
    std::string picture, link;
    const std::vector<QFRecommendStorageInfo*> candidates = showable();
    // The list must not be empty here, or the upper bound would be -1. With three candidates the
    // bounds are 0 and 2. Without a candidate both strings stay empty and the dialog shows its
    // default picture.
    if (!candidates.empty()) {
        const QFRecommendStorageInfo* pick = candidates[static_cast<std::size_t>(
            QFGameUtils::getRandomInt(0, static_cast<int>(candidates.size()) - 1))];
        picture = pick->rectImgFile;
        link = pick->recomUrl;
    }
    QFQuitRecommend* dialog = QFQuitRecommend::createQuitLayer(backKeyListener);
    if (!dialog) return;
    dialog->setPosition(0.0f, 0.0f);
    parent->addChild(dialog, zOrder);
    dialog->showSceneLayer(picture, link, _viewScale);
}

void QFRecommendControl::setViewScale(float scale) {
    // Remembered as well as passed on, since each quit dialog is created later and takes its scale
    // from here.
    _viewScale = scale;
    if (_view) _view->setViewScale(scale);
}

// One request runs at a time; calls made while it is out are ignored.
void QFRecommendControl::requestRecomdInfo() {
    if (_requesting) return;
    if (_serverHost.empty()) return;  // offline: the stored list stays in use
    _requesting = true;
    // The callback captures this weak reference, not the controller, so an answer that arrives
    // after destroyInstance finds nothing to lock and returns.
    std::weak_ptr<QFRecommendControl*> alive = _alive;
    QFNetwork::httpRequest(
        _serverHost + kListPath,
        [alive](int code, const char* text) {
            const auto self = alive.lock();
            if (!self) return;
            QFRecommendControl* control = *self;
            // Cleared before the result is looked at, so that a failed request does not block
            // later ones.
            control->_requesting = false;
            if (code != kQFNetworkSuccess) return;  // the stored list stays in use
            control->parseRecomdInfo(text);
        },
        QFNetwork::kTagGet, kRequestTimeOut);
}

// Merges the server's list into _infos, then trims the store and starts downloads. An invalid text
// or one without an "apps" array changes nothing, and one bad entry is skipped without losing the
// others.
void QFRecommendControl::parseRecomdInfo(const std::string& text) {
    rapidjson::Document document;
    document.Parse(text.c_str(), text.size());
    if (document.HasParseError() || !document.IsObject()) {
        engine::log("QFRecommendControl: the promotion list is not valid; kept the stored one");
        return;
    }
    // Through a const view: clang finds == on the mutable iterators ambiguous.
    const rapidjson::Value& root = document;
    const auto apps = root.FindMember("apps");
    if (apps == root.MemberEnd() || !apps->value.IsArray()) return;
    {
        // The guard's scope ends before the two calls below. std::mutex is not recursive, so
        // addLocalRecomInfo, which runs while it is held, must not lock it again.
        std::lock_guard<std::mutex> guard(_lock);
        for (const rapidjson::Value& app : apps->value.GetArray()) {
            if (!app.IsObject()) continue;
            // The server's answer is outside input: members of the wrong
            // type read as empty, and an app needs a real id.
            const std::string id = JsonFields::getString(app, "id");
            if (id.empty()) continue;
            QFRecommendStorageInfo* info = QFRecommendStorageInfo::create();
            info->id = id;
            info->name = JsonFields::getString(app, "name");
            info->triImgUrl = JsonFields::getString(app, "icon");
            info->rectImgUrl = JsonFields::getString(app, "icon346x200");
            info->recomUrl = JsonFields::getString(app, "url");
            addLocalRecomInfo(info);
        }
    }
    checkRecomLocalStorageFiles();
    onHandleDownloadFiles();
}

// New apps are appended. A known app keeps its entry and takes over the three URLs if one of them
// differs; an id that comes twice in one answer therefore ends up as one entry with the later
// URLs.
void QFRecommendControl::addLocalRecomInfo(QFRecommendStorageInfo* info) {
    if (!info) return;
    QFRecommendStorageInfo* known = getRecomInfoByID(info->id);
    if (!known) {
        info->listed = true;
        _infos.pushBack(info);
        return;
    }
    if (known->recomUrl != info->recomUrl || known->triImgUrl != info->triImgUrl ||
        known->rectImgUrl != info->rectImgUrl) {
        known->recomUrl = info->recomUrl;
        known->triImgUrl = info->triImgUrl;
        known->rectImgUrl = info->rectImgUrl;
        // A changed link or picture address takes the app out of showable until its pictures have
        // been fetched and checked again; unchanged apps stay ready and cost no download.
        known->ready = false;
    }
    // Marks the app as named by the server in this run, which protects it from trimming and makes
    // it eligible for download.
    known->listed = true;
}

QFRecommendStorageInfo* QFRecommendControl::getRecomInfoByID(const std::string& id) const {
    for (QFRecommendStorageInfo* info : _infos)
        if (info->id == id) return info;
    return nullptr;
}

void QFRecommendControl::clearRecomInfos() {
    _infos.clear();
}

// Replaces _infos with the stored entries. Without an index file the list in memory is left alone
// and only the document starts afresh.
void QFRecommendControl::loadLocalRecomInfos() {
    const std::string path = writablePath(kIndexFile);
    if (!files().isFileExist(path)) {
        freshDocument();
        return;
    }
    clearRecomInfos();
    const std::string text = files().getStringFromFile(path);
    _document = std::make_unique<tinyxml2::XMLDocument>();
    _document->Parse(text.data(), text.size());
    const tinyxml2::XMLElement* root = _document->RootElement();
    // A text that yields no root element is of no use, so the file is deleted and the next start
    // does not trip over it again.
    if (!root) {
        files().removeFile(path);
        freshDocument();
        return;
    }
    for (const tinyxml2::XMLElement* entry = root->FirstChildElement(kEntry); entry;
         entry = entry->NextSiblingElement(kEntry)) {
        QFRecommendStorageInfo* info = QFRecommendStorageInfo::create();
        for (const IndexField& field : kIndexFields)
            info->*field.member = childText(*entry, field.element);
        // Any text other than the number 1, including a missing element, reads as not ready, so
        // the pictures are fetched again once the server lists the app.
        info->ready = std::atoi(childText(*entry, "state").c_str()) == 1;
        _infos.pushBack(info);
    }
}

void QFRecommendControl::saveLocalRecomInfos() {
    tinyxml2::XMLPrinter printer;
    _document->Print(&printer);
    if (!files().writeStringToFile(printer.CStr(), writablePath(kIndexFile)))
        engine::log("QFRecommendControl: could not write %s", kIndexFile);
}

// Trims the store and rebuilds _document from it. Only apps the server has not listed are dropped,
// from the front of the list, so the list can stay above kMaxStoredApps when the listed ones alone
// exceed it. Nothing is written to disk here; that is saveLocalRecomInfos.
void QFRecommendControl::checkRecomLocalStorageFiles() {
    for (std::size_t i = 0; i < _infos.size() && _infos.size() > kMaxStoredApps;) {
        QFRecommendStorageInfo* info = _infos[i];
        if (info->listed) {
            ++i;
            continue;
        }
        deletePicture(info->triImgFile);
        deletePicture(info->rectImgFile);
        // The index is not advanced after an erase, because the next entry has moved into this
        // place. With two entries too many and the first one listed, i goes to 1 and the removals
        // start there.
        _infos.erase(i);
    }
    tinyxml2::XMLElement* root = _document->RootElement();
    if (!root) {
        freshDocument();
        root = _document->RootElement();
    }
    // The old entries are dropped first; otherwise each rebuild would append a second copy of the
    // list.
    root->DeleteChildren();
    for (const QFRecommendStorageInfo* info : _infos) {
        tinyxml2::XMLElement* entry = _document->NewElement(kEntry);
        for (const IndexField& field : kIndexFields)
            entry->InsertNewChildElement(field.element)->SetText((info->*field.member).c_str());
        entry->InsertNewChildElement("state")->SetText(info->ready ? "1" : "0");
        root->InsertEndChild(entry);
    }
}

// The picture is actually loaded as a sprite, so a file that arrived but cannot be decoded does
// not count as ready. Only the rectangular picture is examined, which is the last one downloaded.
bool QFRecommendControl::validateRecommendInfo(QFRecommendStorageInfo* info) const {
    if (!info || info->recomUrl.size() < kMinLinkLength || info->rectImgFile.empty()) return false;
    const std::string path = writablePath(info->rectImgFile);
    return files().isFileExist(path) && engine::Sprite::create(path) != nullptr;
}

// Picks the first listed app that is neither ready nor in _failed and starts its icon download.
// The loop goes on only while a start fails at once; after a successful start the callbacks take
// over.
void QFRecommendControl::onHandleDownloadFiles() {
    if (_downloading) return;
    bool clearedOnce = false;
    for (;;) {
        _target = nullptr;
        bool anyCandidate = false;
        for (QFRecommendStorageInfo* info : _infos) {
            if (!info->listed || info->ready) continue;
            anyCandidate = true;
            if (_failed.count(info->id)) continue;
            _target = engine::RefPtr<QFRecommendStorageInfo>(info);
            break;
        }
        if (!_target) {
            // Every candidate failed in this run: they all get another go.
            if (!anyCandidate || clearedOnce || _failed.empty()) return;
            _failed.clear();
            clearedOnce = true;
            continue;
        }
        if (startDownloadTagRecomTriIcon()) return;
        giveUpTarget();  // no picture kind in its URL: the next app goes first
    }
}

// First link of the chain: when the icon has arrived, the rectangular picture of the same app
// follows.
bool QFRecommendControl::startDownloadTagRecomTriIcon() {
    return _target && startDownload(_target->triImgUrl, &QFRecommendStorageInfo::triImgFile,
                                    &QFRecommendControl::startDownloadTagRectImageChain);
}

bool QFRecommendControl::startDownloadTagRectImage() {
    return _target && startDownload(_target->rectImgUrl, &QFRecommendStorageInfo::rectImgFile,
                                    &QFRecommendControl::onPictureDone);
}

// Wraps the second start so that a URL without a picture kind gives the app up, instead of leaving
// it as a target with no download running.
void QFRecommendControl::startDownloadTagRectImageChain() {
    if (!startDownloadTagRectImage()) giveUpTarget();
}

// Downloads one picture of _target, stores its file name in `field` and then calls `next`. False
// means that nothing was started and no callback will come, so the caller has to deal with the
// target.
bool QFRecommendControl::startDownload(const std::string& url,
                                       std::string QFRecommendStorageInfo::*field,
                                       void (QFRecommendControl::*next)()) {
    if (_downloading) return false;
    const std::string name = pictureFileName(url);
    if (name.empty()) return false;
    // Set before the request so that onHandleDownloadFiles, which the ticker also calls, cannot
    // start a second download beside this one.
    _downloading = true;
    std::weak_ptr<QFRecommendControl*> alive = _alive;
    // Holds the app for as long as the download runs, so its fields can still be written even if
    // the list has dropped it.
    engine::RefPtr<QFRecommendStorageInfo> target = _target;
    QFDownloader::downloadFile(
        url, name,
        [alive, target, field, next](int code, const char* fileName) {
            const auto self = alive.lock();
            if (!self) return;
            QFRecommendControl* control = *self;
            // Released before any return below and before `next`, since the next step of the chain
            // calls startDownload, which refuses to run while this is set.
            control->_downloading = false;
            // A result for an app that is no longer the target is dropped.
            if (control->_target != target) return;
            if (code != kQFNetworkSuccess) {
                control->giveUpTarget();  // tried again on a later cycle
                return;
            }
            target.get()->*field = fileName;
            (control->*next)();
        },
        kDownloadTimeOut);
    return true;
}

void QFRecommendControl::onPictureDone() {
    if (_target) onDownloadTagRecomInfoDone(_target.get());
}

// Puts the app behind the others: it is passed over until no untried candidate is left and
// onHandleDownloadFiles clears the set.
void QFRecommendControl::giveUpTarget() {
    if (_target) _failed.insert(_target->id);
    _target = nullptr;
}

// Closes the chain for one app: check the picture, rebuild the index and write it at once, so a
// finished download survives a sudden end of the app. The next app waits for a later search.
void QFRecommendControl::onDownloadTagRecomInfoDone(QFRecommendStorageInfo* info) {
    {
        // Held through the rebuild and the save, so neither of those may take _lock itself.
        std::lock_guard<std::mutex> guard(_lock);
        info->ready = validateRecommendInfo(info);
        if (!info->ready) _failed.insert(info->id);
        _target = nullptr;
        checkRecomLocalStorageFiles();
        saveLocalRecomInfos();
    }
    // An icon already on show is left for the ticker to change; only an idle view is filled
    // straight away.
    if (_view && !_view->isShowingTriRecom()) onRefreshTriReconmend();
}

// The game never promotes itself, so its own id is left out even when its pictures are ready. The
// pointers are borrowed from _infos and hold only until that list changes.
std::vector<QFRecommendStorageInfo*> QFRecommendControl::showable() const {
    std::vector<QFRecommendStorageInfo*> out;
    for (QFRecommendStorageInfo* info : _infos)
        if (info->ready && info->id != _ownId) out.push_back(info);
    return out;
}

// Draws one candidate at random, possibly the one shown before; with none, the view keeps what it
// has.
void QFRecommendControl::onRefreshTriReconmend() {
    const std::vector<QFRecommendStorageInfo*> candidates = showable();
    if (candidates.empty() || !_view) return;
    const QFRecommendStorageInfo* pick = candidates[static_cast<std::size_t>(
        QFGameUtils::getRandomInt(0, static_cast<int>(candidates.size()) - 1))];
    _view->refreshRecommendLayer(pick->recomUrl, pick->triImgFile);
}

void QFRecommendControl::onSecondUpdate(float) {
    // The count has to pass the period, not just reach it: with a period of 3 the refresh comes on
    // the fourth tick, and on each fourth one after that.
    if (++_tickCount > _refreshPeriod) {
        _tickCount = 0;
        onRefreshTriReconmend();
        onHandleDownloadFiles();
    }
    // Runs on each tick, not only on a refresh, so the view gets its update once a second.
    if (_view) _view->onRecomLayerUpdate();
}

// The digest covers the whole URL, so the same address maps to the same file and a changed one to
// a new name. An address without a known picture kind gives "", which startDownload takes as a
// refusal.
std::string QFRecommendControl::pictureFileName(const std::string& url) {
    const std::string extension = ImageFileFormat::getImageFileFormat(url);
    if (extension.empty()) return "";
    return engine::Md5::hexDigest(url) + extension;
}
