/*
 * Appends each tracked event to a file as one JSON object on its own line.
 */
#include "host/HostAnalytics.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <filesystem>
#include <fstream>

#include "engine/base/Clock.h"
#include "engine/base/Log.h"

HostAnalytics::HostAnalytics(std::string writableFolder)
    : _path((std::filesystem::path(writableFolder) / kFileName).string()) {}

bool HostAnalytics::trackEvent(const std::string& event, const std::string& params, int value) {
    rapidjson::StringBuffer line;
    // The writer escapes quotes and line breaks inside the texts, so an event cannot spread over
    // two lines.
    rapidjson::Writer<rapidjson::StringBuffer> json(line);
    json.StartObject();
    json.Key("time");
    json.Int64(static_cast<std::int64_t>(engine::Clock::nowSeconds()));
    json.Key("event");
    json.String(event);
    json.Key("params");
    json.String(params);
    json.Key("value");
    json.Int(value);
    json.EndObject();

    // The file is opened anew for each event and only appended to, so earlier lines and earlier
    // runs are kept. A failed open leaves the stream in a failed state, which the test after the
    // write catches.
    std::ofstream out(_path, std::ios::app | std::ios::binary);
    out << line.GetString() << '\n';
    if (!out) {
        engine::log("host: can't write the analytics file %s", _path.c_str());
        return false;
    }
    return true;
}
