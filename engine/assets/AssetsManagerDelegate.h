#pragma once

namespace engine {

// Receives the outcome of AssetsManager::upgrade on the main thread: any number
// of progress calls, then exactly one onError or onSuccess. Nothing is called
// after that final call, so a delegate may destroy itself in it.
class AssetsManagerDelegate {
public:
    virtual ~AssetsManagerDelegate() = default;

    // The update ended without installing anything; `code` is one of
    // AssetsManager::ErrorCode.
    virtual void onError(int code) = 0;
    // 0..100 while the package downloads; called only when the figure changes.
    virtual void onProgress(int percent) = 0;
    // The package was unpacked into the storage path and the file lookup cache
    // flushed; AssetsManager::getVersion tells what was installed.
    virtual void onSuccess() = 0;
};

}  // namespace engine
