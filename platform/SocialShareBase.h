#pragma once

#include <functional>
#include <string>

#include "engine/base/Ref.h"

// Sharing a picture of the game through the host's share package: to WeChat
// when the device speaks Chinese, else to Facebook. The result shows as a
// toast in the device language and reaches the caller as a code. Main thread.
class SocialShareBase : public engine::Ref {
public:
    // Codes to the result callback.
    enum ShareCode { kShareCancelled = 0, kShareFailed = 3, kShareSucceeded = 4 };
    // The share package's service numbers.
    static constexpr int kWeChat = 23;
    static constexpr int kFacebook = 10;
    static constexpr const char* kShotFolder = "ScreenShot/";
    static constexpr const char* kTextFile = "sharetext/ShareText_%s.json";

    using ResultCallback = std::function<void(int code)>;

    static SocialShareBase* getInstance();
    static void destroyInstance();

    // Opens the share package with this game's credentials.
    void shareInit();
    // The one callback results go to (replaces the earlier one).
    void addShareCallBackFunc(ResultCallback callback) { _callback = std::move(callback); }
    // Captures the next frame into "ScreenShot/ScreenShot_<seconds>.jpg" in
    // the writable folder and shares it; a failed capture is reported as a
    // failed share.
    void afterCaptureShare(bool direct);
    void share(const std::string& path, bool direct);
    void shareWeChat(const std::string& path);
    void shareFaceBook(const std::string& path);
    // The share text for the second `now` in "cn" or "en"; "" when the file is
    // missing or not an array of objects with a string "Text".
    static std::string getshareText(const std::string& lang, long long now);

    bool getShareDirect() const { return _shareDirect; }

private:
    SocialShareBase();
    void onShareResult(int code);

    bool _shareDirect = false;
    ResultCallback _callback;
};
