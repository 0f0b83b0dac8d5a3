/*
 * Loads the app's settings from XML through a table of setters, runs the one-second tick for
 * network and download time-outs, and sends the tracking message. initialize reads the settings
 * before it starts the tick; logQFTrackingEvent uses the app and version ids, so it belongs after
 * that. Each attempt ends in onLogQFTrackingEventCallback, which clears the stored list of failure
 * times on success or has the current time added to it on failure. The next attempt reads that
 * list back from the user store.
 */
#include "platform/QFBaseManagement.h"

#include <tinyxml2.h>

#include <cstdlib>
#include <ctime>
#include <sstream>

#include "data/QFUserDefault.h"
#include "engine/base/Clock.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Singleton.h"
#include "engine/device/Device.h"
#include "engine/files/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scheduler/Scheduler.h"
#include "platform/PlatformSettings.h"
#include "platform/QFDownloader.h"
#include "platform/QFNetwork.h"

namespace {

constexpr const char* kTickerKey = "onSecondEvent";

using Setter = void (QFBaseManagement::*)(const std::string&);

// The configuration elements: a group element ("" for none directly under
// "Quillfen"), the element whose text sets the property, and its setter.
struct ConfigField {
    const char* group;
    const char* name;
    Setter set;
};

const ConfigField kConfigFields[] = {
    {"", "AppId", &QFBaseManagement::setAppID},
    {"", "AppName", &QFBaseManagement::setAppName},
    {"", "VersionId", &QFBaseManagement::setVersionID},
    {"", "AdKey_android", &QFBaseManagement::setAdSettingKey},
    {"PubCenter", "AppID", &QFBaseManagement::setPubCenterAppID},
    {"PubCenter", "UnitID", &QFBaseManagement::setPubCenterUnitID},
    {"AdMob", "BannerID", &QFBaseManagement::setAdMobBannerID},
    {"AdMob", "InterID", &QFBaseManagement::setAdMobInterID},
};

// An empty name would match the entries without a group, so the caller rules it out first.
bool isGroup(const std::string& name) {
    for (const ConfigField& field : kConfigFields)
        if (name == field.group) return true;
    return false;
}

// Applies the children of `parent` that belong to `group`, in document order,
// so a later element of a name overwrites an earlier one.
void applyFields(QFBaseManagement& target, const tinyxml2::XMLElement& parent,
                 const std::string& group) {
    // Goes one level deep: inside a group nothing is treated as a group again. An "AppID" under
    // "PubCenter" reaches setPubCenterAppID, while "AppId" directly under "Quillfen" reaches
    // setAppID; names are compared with their case, and unknown elements are passed over.
    for (const tinyxml2::XMLElement* element = parent.FirstChildElement(); element;
         element = element->NextSiblingElement()) {
        const std::string name = element->Name();
        if (group.empty() && !name.empty() && isGroup(name)) {
            applyFields(target, *element, name);
            continue;
        }
        for (const ConfigField& field : kConfigFields) {
            if (group == field.group && name == field.name) {
                // GetText gives null for an element without text, so an empty element clears its
                // property instead of building a string from null.
                const char* text = element->GetText();
                (target.*field.set)(text ? text : "");
            }
        }
    }
}

}  // namespace

QFBaseManagement* QFBaseManagement::getInstance() {
    return engine::Singleton<QFBaseManagement>::get([] {
        auto* management = new QFBaseManagement();
        management->init();
        return management;
    });
}

void QFBaseManagement::destroyInstance() {
    // Asks for the existing object without creating one, so a call with no instance does nothing.
    QFBaseManagement* instance = engine::Singleton<QFBaseManagement>::current();
    if (!instance) return;
    // A tracking request in flight may still hold the object: its ticker
    // must stop now all the same.
    engine::Director::getInstance()->getScheduler()->unschedule(kTickerKey, instance);
    // Cleared so that a later initialize on an object still held elsewhere would start the tick
    // again.
    instance->_tickerScheduled = false;
    engine::Singleton<QFBaseManagement>::destroy();
}

QFBaseManagement::QFBaseManagement() : _trackingHost(PlatformSettings::kTrackingHost) {}

QFBaseManagement::~QFBaseManagement() {
    // The scheduled lambda holds a bare this, so it must not outlive the object.
    engine::Director::getInstance()->getScheduler()->unschedule(kTickerKey, this);
}

bool QFBaseManagement::init() {
    return true;
}

void QFBaseManagement::initialize() {
    // Runs on every call, ahead of the ticker check: a second initialize rereads the settings but
    // adds no second tick.
    parseGameConfig();
    if (_tickerScheduled) return;
    _tickerScheduled = true;
    engine::Director::getInstance()->getScheduler()->schedule(
        [this](float dt) { onSecondEvent(dt); }, this, 1.0f, false, kTickerKey);
}

void QFBaseManagement::parseGameConfig() {
    const std::string text = engine::FileUtils::getInstance().getStringFromFile(kConfigFile);
    tinyxml2::XMLDocument document;
    document.Parse(text.data(), text.size());
    const tinyxml2::XMLElement* root = document.RootElement();
    // Without a root element the properties keep their values. The root's own name is not checked,
    // and several "Quillfen" blocks are applied in turn.
    if (!root) return;
    for (const tinyxml2::XMLElement* block = root->FirstChildElement("Quillfen"); block;
         block = block->NextSiblingElement("Quillfen")) {
        applyFields(*this, *block, "");
    }
}

void QFBaseManagement::onSecondEvent(float dt) {
    QFNetwork::checkTimeOutList(dt);
    QFDownloader::checkTimeOutList(dt);
}

int QFBaseManagement::getCurLanguage() const {
    return engine::Device::getLanguage() == engine::Device::Language::Chinese ? 1 : 0;
}

std::string QFBaseManagement::getResNameML(const std::string& name) const {
    return name + (getCurLanguage() == 1 ? "_cn.png" : ".png");
}

char QFBaseManagement::toHex(unsigned char nibble) {
    return static_cast<char>(nibble < 10 ? '0' + nibble : 'A' + (nibble - 10));
}

std::string QFBaseManagement::URLEncode(const std::string& text) {
    std::string encoded;
    for (const char c : text) {
        // char may be signed; as an unsigned byte, 0xE4 splits into 14 and 4 and gives "%E4",
        // where a negative value would give wrong digits.
        const auto byte = static_cast<unsigned char>(c);
        const bool alphanumeric = (byte >= '0' && byte <= '9') || (byte >= 'A' && byte <= 'Z') ||
                                  (byte >= 'a' && byte <= 'z');
        if (alphanumeric || byte == '-' || byte == '.' || byte == '_' || byte == '~') {
            encoded += c;
        } else if (byte == ' ') {
            encoded += '+';
        } else {
            encoded += '%';
            encoded += toHex(byte >> 4);
            encoded += toHex(byte & 0x0F);
        }
    }
    return encoded;
}

void QFBaseManagement::logQFTrackingEvent() {
    const std::time_t now = engine::Clock::nowSeconds();
    QFUserDefault* store = QFUserDefault::getInstance();

    // An empty stored action means no attempt has been made yet. The new action is stored before
    // sending, so a first attempt that fails still makes the next one a "launch".
    const std::string action =
        store->getStringForKey(kTrackingKey, "").empty() ? "install" : "launch";
    store->setStringForKey(kTrackingKey, action);
    const std::string base = "appId=" + getAppID() + "&versionId=" + getVersionID() +
                             "&deviceId=" + getDeviceID() + "&platform=" + getPlatformCode() +
                             "&country=" + getCurrentNation() + "&action=" + action + "&timegap=";

    // The current event comes first, with a gap of 0. Encoding turns "&" into "%26" and "=" into
    // "%3D", so the whole text stays one query value.
    std::string messages = URLEncode(base + "0");
    std::istringstream failed(store->getStringForKey(kTrackingTimeKey, ""));
    // With "1000|1600" stored and now at 1900, the message carries three entries with gaps 0, 900
    // and 300.
    for (std::string item; std::getline(failed, item, '|');) {
        if (item.empty()) continue;
        const long long gap = static_cast<long long>(now) - std::atoll(item.c_str());
        // Added outside the encoding: a "|" within an entry would become "%7C", so the bare one
        // can only be a separator.
        messages += '|';
        messages += URLEncode(base + std::to_string(gap));
    }

    // No endpoint configured: the game is offline; fail now rather than
    // after the request's time-out.
    if (_trackingHost.empty()) {
        onLogQFTrackingEventCallback(kQFNetworkFailed, "");
        return;
    }
    const std::string url = _trackingHost + kTrackingPath + "?message=" + messages;
    // The callback holds a counted reference, so the answer still finds its object after
    // destroyInstance.
    QFNetwork::httpRequest(
        url,
        [self = engine::RefPtr<QFBaseManagement>(this)](int code, const char* text) {
            self->onLogQFTrackingEventCallback(code, text);
        },
        QFNetwork::kTagGet, kTrackingTimeOut);
}

void QFBaseManagement::onLogQFTrackingEventCallback(int code, const char*) {
    if (code != kQFNetworkSuccess) {
        onLogQFTrackingEventFailed();
        return;
    }
    QFUserDefault* store = QFUserDefault::getInstance();
    // One success clears the whole list, since the message carried the earlier failures along with
    // the new event.
    store->setStringForKey(kTrackingTimeKey, "");
    store->saveDataFile();
}

void QFBaseManagement::onLogQFTrackingEventFailed() {
    QFUserDefault* store = QFUserDefault::getInstance();
    std::string failed = store->getStringForKey(kTrackingTimeKey, "");
    // The separator goes in only between entries, so the first failure is stored as "1000" and the
    // second makes it "1000|1600".
    if (!failed.empty()) failed += "|";
    // Stores the moment the failure became known, not when the request was sent; the next attempt
    // counts its gap from here.
    failed += std::to_string(static_cast<long long>(engine::Clock::nowSeconds()));
    store->setStringForKey(kTrackingTimeKey, failed);
    store->saveDataFile();
}
