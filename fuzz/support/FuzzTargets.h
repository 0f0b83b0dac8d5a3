#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// The fuzz entry points, one per loader that reads outside bytes. The
// libFuzzer targets call them, and the test suite replays saved findings
// through them, so each one sets up whatever global state it needs on every
// call. Each returns 0, as libFuzzer expects.
namespace fuzz {

using Entry = int (*)(const std::uint8_t* data, std::size_t size);

struct Target {
    const char* name;  // its source in fuzz/targets/, its fuzzer and its folder of saved inputs
    Entry entry;
};

// Every target, in the order `make fuzz-run` lists them.
std::span<const Target> allTargets();
// Null when there is no target of that name.
const Target* findTarget(std::string_view name);

int fuzzLayoutLoader(const std::uint8_t* data, std::size_t size);
int fuzzRoleXml(const std::uint8_t* data, std::size_t size);
int fuzzJsonLoaders(const std::uint8_t* data, std::size_t size);
int fuzzStoreOpen(const std::uint8_t* data, std::size_t size);
int fuzzSpriteSheet(const std::uint8_t* data, std::size_t size);
int fuzzParticleFile(const std::uint8_t* data, std::size_t size);
int fuzzBitmapFont(const std::uint8_t* data, std::size_t size);
int fuzzStringTable(const std::uint8_t* data, std::size_t size);
int fuzzTexturePng(const std::uint8_t* data, std::size_t size);
int fuzzUpdatePackage(const std::uint8_t* data, std::size_t size);
int fuzzAppConfig(const std::uint8_t* data, std::size_t size);
int fuzzEngineSettings(const std::uint8_t* data, std::size_t size);
int fuzzHostSettings(const std::uint8_t* data, std::size_t size);
int fuzzServerAnswers(const std::uint8_t* data, std::size_t size);
int fuzzServiceAnswers(const std::uint8_t* data, std::size_t size);

// The input as text.
inline std::string_view asText(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// Stops the run with `what` on stderr: a broken promise of the code under
// test, which the fuzzer saves like a crash.
[[noreturn]] void fail(const std::string& what);

}  // namespace fuzz
