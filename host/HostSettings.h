#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>

// What the desktop host pretends about the phone, read from a JSON file (every
// member optional; a missing file means all defaults):
//
//   {
//     "installedApps": ["com.example.other"],        // isInstallApp answers true
//     "onlineConfig": {"key": "value"},                // getOnLineConfig values
//     "interstitialSeconds": 3,                        // an interstitial closes itself
//     "video": {"readyAfterSeconds": 2,                // a network has a video again
//               "playSeconds": 3,                      // a video lasts
//               "neverAvailable": false},              // no network ever has one
//     "supportMail": {"to": "support@example.com", "subject": "Doctor feedback"}
//   }
struct HostSettings {
    static constexpr const char* kFileName = "host-settings.json";

    std::set<std::string> installedApps;
    std::map<std::string, std::string> onlineConfig;
    double interstitialSeconds = 3.0;
    double videoReadyAfterSeconds = 2.0;
    double videoPlaySeconds = 3.0;
    bool videosNeverAvailable = false;
    std::string supportMailTo = "support@example.com";
    std::string supportMailSubject = "Doctor feedback";

    // Defaults when `path` does not exist; nothing (and `error` set) when it
    // cannot be read or is not a settings object of the form above.
    static std::optional<HostSettings> load(const std::string& path, std::string* error);
};
