/*
 * Builds the set of service addresses and keeps the one in force in a static that callers can
 * overwrite through the returned reference.
 */
#include "platform/QFServiceEndpoints.h"

#include "platform/PlatformSettings.h"

QFServiceEndpoints& QFServiceEndpoints::current() {
    static QFServiceEndpoints endpoints = fromSettings();
    return endpoints;
}

QFServiceEndpoints QFServiceEndpoints::fromSettings() {
    // Values follow the struct's member order.
    return {PlatformSettings::kGameDataHost, PlatformSettings::kRacingHost,
            PlatformSettings::kRecordStoreUrl, PlatformSettings::kRecordUploadUrl};
}

QFServiceEndpoints QFServiceEndpoints::underOneServer(const std::string& base) {
    return {base, base, base + "/records/", base + "/records/upload/"};
}
