#pragma once

#include <string>

// The phone's analytics service on the desktop: every event becomes one JSON
// line, {"time": <epoch seconds>, "event": ..., "params": ..., "value": ...},
// appended to a file in the game's writable folder.
class HostAnalytics {
public:
    static constexpr const char* kFileName = "analytics.jsonl";

    explicit HostAnalytics(std::string writableFolder);

    // False (logged) when the line could not be written.
    bool trackEvent(const std::string& event, const std::string& params, int value);
    const std::string& getFilePath() const { return _path; }

private:
    std::string _path;
};
