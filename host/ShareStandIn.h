#pragma once

#include <map>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/bridge/SharePackage.h"
#include "engine/math/Rect.h"
#include "engine/scene/Node.h"

class HostOverlay;

// The social-sharing package on the desktop. A share goes into the outbox
// folder: one numbered folder per share holding "content.json" (the service
// and the content dictionary, "image" rewritten to the copy) and a copy of the
// picture. It succeeds when the package was opened, the service configured
// and the picture (if any) could be copied. The share menu is a host overlay
// with Share and Cancel (the back key cancels too); a toast is a line over the
// game for two seconds.
class ShareStandIn : public engine::SharePackage {
public:
    static constexpr const char* kOutboxFolder = "ShareOutbox";
    static constexpr double kToastSeconds = 2.0;

    ShareStandIn(HostOverlay& overlay, std::string writableFolder);
    ~ShareStandIn() override;
    ShareStandIn(const ShareStandIn&) = delete;
    ShareStandIn& operator=(const ShareStandIn&) = delete;

    void open(const std::string& appKey) override;
    void setServiceConfig(int service, const Dictionary& config) override;
    void shareDirect(int service, const Dictionary& content, ResultHandler handler) override;
    // A second menu while one shows cancels the new request.
    void showShareMenu(int service, const Dictionary& content, ResultHandler handler) override;
    void showToast(const std::string& text) override;

    const std::string& getOutboxPath() const { return _outbox; }
    bool isMenuShowing() const;
    // The menu's buttons in design units (empty while no menu shows).
    engine::Rect getShareButtonRect() const { return _shareButton; }
    engine::Rect getCancelButtonRect() const { return _cancelButton; }
    // The toast on screen, "" when none.
    std::string getToastText() const;

private:
    // Writes one share into the outbox; the outcome.
    Result deliver(int service, const Dictionary& content);
    void report(int service, Result result, const ResultHandler& handler);
    void closeMenu();

    HostOverlay& _overlay;
    std::string _outbox;
    bool _opened = false;
    std::map<int, Dictionary> _configs;
    engine::RefPtr<engine::Node> _timers;  // target of the delayed results
    engine::RefPtr<engine::Node> _menu;
    engine::Rect _shareButton;
    engine::Rect _cancelButton;
    engine::RefPtr<engine::Node> _toast;
    std::string _toastText;
    int _reports = 0;  // numbers the pending result calls
};
