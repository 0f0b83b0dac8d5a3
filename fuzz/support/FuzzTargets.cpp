/*
 * Ties each fuzz entry point to its name in one constant table that callers can list or search,
 * and holds the shared way to abort on a failed check.
 */
#include "fuzz/support/FuzzTargets.h"

#include <cstdio>
#include <cstdlib>

namespace fuzz {
namespace {

// A new target needs a row here besides its declaration, or findTarget cannot return it.
constexpr Target kTargets[] = {
    {"layout_loader", fuzzLayoutLoader},     {"role_xml", fuzzRoleXml},
    {"json_loaders", fuzzJsonLoaders},       {"store_open", fuzzStoreOpen},
    {"sprite_sheet", fuzzSpriteSheet},       {"particle_file", fuzzParticleFile},
    {"bitmap_font", fuzzBitmapFont},         {"string_table", fuzzStringTable},
    {"texture_png", fuzzTexturePng},         {"update_package", fuzzUpdatePackage},
    {"app_config", fuzzAppConfig},           {"engine_settings", fuzzEngineSettings},
    {"host_settings", fuzzHostSettings},     {"server_answers", fuzzServerAnswers},
    {"service_answers", fuzzServiceAnswers},
};

}  // namespace

std::span<const Target> allTargets() {
    return kTargets;
}

const Target* findTarget(std::string_view name) {
    // Compares characters, not pointers, and wants the whole name: "role" does not find
    // "role_xml".
    for (const Target& target : kTargets)
        if (name == target.name) return &target;
    return nullptr;
}

void fail(const std::string& what) {
    std::fprintf(stderr, "fuzz check failed: %s\n", what.c_str());
    std::abort();
}

}  // namespace fuzz
