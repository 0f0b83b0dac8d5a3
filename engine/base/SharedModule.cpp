/*
 * Tries two paths built from the running binary's folder and keeps the first library that loads,
 * for later symbol lookups.
 */
#include "engine/base/SharedModule.h"

#include <dlfcn.h>

#include <filesystem>

namespace engine {
namespace {

std::string binaryFolder() {
    std::error_code error;
    return std::filesystem::read_symlink("/proc/self/exe", error).parent_path().string();
}

}  // namespace

SharedModule::SharedModule(const std::string& fileName) {
    const std::string folder = binaryFolder();
    for (const std::string& path : {folder + "/" + fileName, folder + "/lib/" + fileName}) {
        _handle = dlopen(path.c_str(), RTLD_LAZY | RTLD_LOCAL);
        if (_handle) return;
        // Keeps the first path's reason. It stays set if the second path then opens, so isOpen is
        // the test for success.
        if (_error.empty()) _error = dlerror();
    }
}

void* SharedModule::symbol(const char* name) {
    if (!_handle) return nullptr;
    void* found = dlsym(_handle, name);
    if (!found) _error = dlerror();
    return found;
}

}  // namespace engine
