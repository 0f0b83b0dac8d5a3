#pragma once

#include <string>

namespace engine {

// One of the engine's own shared modules (the sound and the network
// backends), opened when first needed so that a launch maps only the
// libraries it uses. It is looked up beside the running binary, then in a
// "lib" folder beside it. Kept open for the life of the process.
class SharedModule {
public:
    // Opens `fileName` (e.g. "libdoctor_audio.so"); check `isOpen`.
    explicit SharedModule(const std::string& fileName);
    SharedModule(const SharedModule&) = delete;
    SharedModule& operator=(const SharedModule&) = delete;

    bool isOpen() const { return _handle != nullptr; }
    // Why it did not open (the loader's own words).
    const std::string& getError() const { return _error; }
    // The exported symbol `name`, or null (and the reason in getError).
    void* symbol(const char* name);

private:
    void* _handle = nullptr;
    std::string _error;
};

}  // namespace engine
