/*
 * Finds the HTTP backend at run time by loading a shared module and calling its factory function.
 * The file name is shared between threads under a mutex.
 */
#include "engine/network/HttpBackend.h"

#include <mutex>

#include "engine/base/SharedModule.h"

namespace engine {
namespace {

using CreateBackend = HttpBackend* (*)();

std::mutex& moduleMutex() {
    static std::mutex mutex;
    return mutex;
}

std::string& moduleName() {
    static std::string name = HttpBackend::kNetworkModule;
    return name;
}

}  // namespace

void HttpBackend::setModule(const std::string& fileName) {
    std::lock_guard<std::mutex> lock(moduleMutex());
    moduleName() = fileName;
}

std::unique_ptr<HttpBackend> HttpBackend::load(std::string* error) {
    std::string name;
    {
        // Only the name is copied under the lock, so a slow module load does not block setModule.
        std::lock_guard<std::mutex> lock(moduleMutex());
        name = moduleName();
    }
    SharedModule module(name);
    auto create = reinterpret_cast<CreateBackend>(module.symbol("doctor_create_http_backend"));
    // The factory is missing or the module did not open; either way the module's error text is
    // passed on.
    if (!create) {
        *error = module.getError();
        return nullptr;
    }
    return std::unique_ptr<HttpBackend>(create());
}

}  // namespace engine
