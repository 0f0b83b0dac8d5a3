// Feeds arbitrary bytes to the desktop host's settings reader as
// "host-settings.json".
#include <string>

#include "fuzz/support/FuzzFolder.h"
#include "fuzz/support/FuzzTargets.h"
#include "host/HostSettings.h"

namespace fuzz {

int fuzzHostSettings(const std::uint8_t* data, std::size_t size) {
    static const FuzzFolder folder("host");
    folder.write(HostSettings::kFileName, asText(data, size));
    std::string error;
    const std::optional<HostSettings> settings =
        HostSettings::load(folder.withSlash() + HostSettings::kFileName, &error);
    if (!settings && error.empty()) fail("refused settings without a reason");
    return 0;
}

}  // namespace fuzz
