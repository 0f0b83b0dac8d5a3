/*
 * Shares a picture, usually a fresh screen capture, on WeChat or Facebook and reports how it went.
 * `afterCaptureShare` saves the capture and hands its path to `share`, which picks the network by
 * device language. `shareInit` gives the package the keys for both networks. Results, including a
 * failed capture or an absent package, end in `onShareResult`, which shows a toast and calls the
 * stored callback. The share texts come from a JSON file for each language, picked by the current
 * second.
 */
#include "platform/SocialShareBase.h"

#include <rapidjson/document.h>

#include <cmath>
#include <cstdio>

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Singleton.h"
#include "engine/bridge/SharePackage.h"
#include "engine/device/Device.h"
#include "engine/files/FileUtils.h"
#include "engine/render/ScreenCapture.h"
#include "platform/PlatformSettings.h"

namespace {

using Dictionary = engine::SharePackage::Dictionary;

// Decides both the network and the language of the toast.
bool chinese() {
    return engine::Device::getLanguage() == engine::Device::Language::Chinese;
}

long long wholeSeconds() {
    return static_cast<long long>(std::floor(engine::Clock::nowSeconds()));
}

// The toasts of the three results, Chinese and other.
struct Toast {
    int code;
    const char* chinese;
    const char* other;
};
constexpr Toast kToasts[] = {
    {SocialShareBase::kShareSucceeded, "分享成功", "share successes"},
    {SocialShareBase::kShareFailed, "分享失败", "share failures"},
    {SocialShareBase::kShareCancelled, "取消分享", "Cancel share"},
};

// Anything other than Shared or Failed counts as cancelled.
int codeFor(engine::SharePackage::Result result) {
    switch (result) {
        case engine::SharePackage::Result::Shared:
            return SocialShareBase::kShareSucceeded;
        case engine::SharePackage::Result::Failed:
            return SocialShareBase::kShareFailed;
        default:
            return SocialShareBase::kShareCancelled;
    }
}

}  // namespace

SocialShareBase* SocialShareBase::getInstance() {
    return engine::Singleton<SocialShareBase>::get([] { return new SocialShareBase(); });
}

void SocialShareBase::destroyInstance() {
    engine::Singleton<SocialShareBase>::destroy();
}

// The capture folder is made here so that it exists before `afterCaptureShare` writes its first
// picture into it.
SocialShareBase::SocialShareBase() {
    engine::FileUtils& files = engine::FileUtils::getInstance();
    const std::string folder = files.getWritablePath() + kShotFolder;
    if (!files.isDirectoryExist(folder)) files.createDirectory(folder);
}

// Without a package nothing is configured, and a share attempted in that state reports
// kShareFailed.
void SocialShareBase::shareInit() {
    engine::SharePackage* package = engine::SharePackage::getInstance();
    if (!package) {
        engine::log("SocialShareBase: no share package");
        return;
    }
    package->open(PlatformSettings::kShareAppKey);
    package->setServiceConfig(kWeChat, {{"app_id", PlatformSettings::kWeChatAppId}});
    package->setServiceConfig(kFacebook, {{"api_key", PlatformSettings::kFacebookAppId},
                                          {"app_secret", PlatformSettings::kFacebookAppSecret}});
}

void SocialShareBase::afterCaptureShare(bool direct) {
    // Kept in a member because the capture's result arrives through a callback, which reads it to
    // go on with the share.
    _shareDirect = direct;
    const std::string path = engine::FileUtils::getInstance().getWritablePath() + kShotFolder +
                             "ScreenShot_" + std::to_string(wholeSeconds()) + ".jpg";
    engine::captureScreen(
        [this](bool ok, const std::string& file) {
            if (!ok) {
                engine::log("SocialShareBase: the screen capture failed");
                // A failed capture takes the same way out as a failed share, so the caller still
                // gets an answer.
                onShareResult(kShareFailed);
                return;
            }
            engine::log("SocialShareBase: captured %s", file.c_str());
            share(file, _shareDirect);
        },
        path);
}

void SocialShareBase::share(const std::string& path, bool direct) {
    _shareDirect = direct;
    if (chinese())
        shareWeChat(path);
    else
        shareFaceBook(path);
}

void SocialShareBase::shareWeChat(const std::string& path) {
    engine::SharePackage* package = engine::SharePackage::getInstance();
    if (!package) {
        engine::log("SocialShareBase: no share package");
        onShareResult(kShareFailed);
        return;
    }
    // One reading of the clock: the parity and the text come from one second.
    const long long now = wholeSeconds();
    Dictionary content;
    // The second decides the form of the post: at 1001 (odd) only the picture goes out, at 1000
    // (even) the picture goes with a text and a link.
    if (now % 2 != 0) {
        content = {{"image", path}, {"type", "1"}};
    } else {
        const std::string text = getshareText("cn", now);
        content = {{"content", text},
                   {"image", path},
                   {"title", text},
                   {"url", PlatformSettings::kWeChatShareLink},
                   {"type", "2"}};
    }
    package->shareDirect(kWeChat, content, [this](int, engine::SharePackage::Result result) {
        onShareResult(codeFor(result));
    });
}

void SocialShareBase::shareFaceBook(const std::string& path) {
    engine::SharePackage* package = engine::SharePackage::getInstance();
    if (!package) {
        engine::log("SocialShareBase: no share package");
        onShareResult(kShareFailed);
        return;
    }
    // Only a direct share carries a text from the file; the share menu opens with an empty one.
    const Dictionary content = {{"content", _shareDirect ? getshareText("en", wholeSeconds()) : ""},
                                {"site", "ghlac"},
                                {"title", "zpzsg"},
                                {"image", path},
                                {"type", "2"}};
    auto handler = [this](int, engine::SharePackage::Result result) {
        onShareResult(codeFor(result));
    };
    if (_shareDirect)
        package->shareDirect(kFacebook, content, handler);
    else
        package->showShareMenu(kFacebook, content, handler);
}

// Picks one text from the file of the given language. The result is an empty string when the file
// is missing, does not parse or is not a filled array, or when the chosen entry has no string
// under "Text".
std::string SocialShareBase::getshareText(const std::string& lang, long long now) {
    char name[64];
    // `kTextFile` is the format and must take exactly one string, the language; a name longer than
    // 63 characters would be cut.
    std::snprintf(name, sizeof name, kTextFile, lang.c_str());
    engine::FileUtils& files = engine::FileUtils::getInstance();
    const std::string path = files.fullPathForFilename(name);
    if (path.empty() || !files.isFileExist(path)) return "";
    rapidjson::Document document;
    const std::string text = files.getStringFromFile(path);
    // An empty array has to be turned away after parsing, since the index below is a remainder by
    // the array's size.
    document.Parse(text.c_str(), text.size());
    // The file may come with a content update: every read is typed.
    if (document.HasParseError() || !document.IsArray() || document.Empty()) return "";
    // The entry changes with the second: with 3 entries, second 1000 gives index 1 and second 1001
    // gives index 2.
    const rapidjson::Value& entry =
        document[static_cast<rapidjson::SizeType>(now % static_cast<long long>(document.Size()))];
    // FindMember may only be called on an object, so the type is checked first.
    if (!entry.IsObject()) return "";
    const auto member = entry.FindMember("Text");
    return member != entry.MemberEnd() && member->value.IsString() ? member->value.GetString() : "";
}

// The toast needs a package, but the callback does not: it gets the code even when no toast can be
// shown. A code outside the table also reaches the callback, without a toast.
void SocialShareBase::onShareResult(int code) {
    for (const Toast& toast : kToasts)
        if (toast.code == code) {
            if (engine::SharePackage* package = engine::SharePackage::getInstance())
                package->showToast(chinese() ? toast.chinese : toast.other);
        }
    if (_callback) _callback(code);
}
