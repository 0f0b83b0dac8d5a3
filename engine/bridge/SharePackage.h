#pragma once

#include <functional>
#include <map>
#include <string>

namespace engine {

// The social-sharing package the host ships: posts a content dictionary (text,
// title, picture path, link, ...) to a service identified by the package's
// platform number, either directly or through the package's own share menu,
// and shows short toasts. The host installs its package at start-up; without
// one `getInstance` is null and nothing can be shared. Main thread only.
class SharePackage {
public:
    enum class Result { Shared, Failed, Cancelled };
    using Dictionary = std::map<std::string, std::string>;
    // Called once per share on the main thread, never from inside the call
    // that started it.
    using ResultHandler = std::function<void(int service, Result result)>;

    virtual ~SharePackage() = default;

    // Opens the package with the game's app key; sharing before this fails.
    virtual void open(const std::string& appKey) = 0;
    // The credentials of one service ("app_id", "api_key", ...), replacing any
    // earlier ones; sharing to a service without them fails.
    virtual void setServiceConfig(int service, const Dictionary& config) = 0;
    // Shares `content` to `service` without asking the player.
    virtual void shareDirect(int service, const Dictionary& content, ResultHandler handler) = 0;
    // Shows the package's share menu for `service`; the player shares or
    // cancels there.
    virtual void showShareMenu(int service, const Dictionary& content, ResultHandler handler) = 0;
    // Shows `text` for a moment over the game.
    virtual void showToast(const std::string& text) = 0;

    // The package the host installed, or null.
    static SharePackage* getInstance();
    // Installs `package` (not owned; null removes it).
    static void setInstance(SharePackage* package);
};

}  // namespace engine
