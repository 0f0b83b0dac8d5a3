/*
 * Loads the host settings from a JSON file on top of the defaults set in the struct. load checks
 * that the text parses to an object, then readAll walks the known members, using one small reader
 * per value type. The readers share a rule: an absent member leaves the default alone and counts
 * as success, while a wrong type is a failure. A failure ends the load with a message, and the
 * partly filled settings are dropped.
 */
#include "host/HostSettings.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

using Value = rapidjson::Value;

// Reads `member` of `object` into `out` when present; false when it has the
// wrong type.
bool readSeconds(const Value& object, const char* member, double* out) {
    const auto found = object.FindMember(member);
    if (found == object.MemberEnd()) return true;
    // Zero is allowed and negative numbers are refused, so 0 and 2.5 pass while -1 fails. The
    // check comes before the write, so a refused value never reaches the default in out.
    if (!found->value.IsNumber() || found->value.GetDouble() < 0.0) return false;
    *out = found->value.GetDouble();
    return true;
}

bool readText(const Value& object, const char* member, std::string* out) {
    const auto found = object.FindMember(member);
    if (found == object.MemberEnd()) return true;
    if (!found->value.IsString()) return false;
    *out = found->value.GetString();
    return true;
}

bool readFlag(const Value& object, const char* member, bool* out) {
    const auto found = object.FindMember(member);
    if (found == object.MemberEnd()) return true;
    if (!found->value.IsBool()) return false;
    *out = found->value.GetBool();
    return true;
}

// The object under `member`, the empty object when absent, null when not an object.
const Value* objectMember(const Value& object, const char* member) {
    // Static, because the caller gets a pointer to it; absent groups then read like {} and their
    // members keep their defaults.
    static const Value kEmpty(rapidjson::kObjectType);
    const auto found = object.FindMember(member);
    if (found == object.MemberEnd()) return &kEmpty;
    return found->value.IsObject() ? &found->value : nullptr;
}

bool readAll(const Value& root, HostSettings* settings, std::string* what) {
    if (const auto apps = root.FindMember("installedApps"); apps != root.MemberEnd()) {
        if (!apps->value.IsArray()) return (*what = "installedApps is not a list"), false;
        // One entry of the wrong type fails the whole load instead of being skipped; a name listed
        // twice is stored once.
        for (const Value& app : apps->value.GetArray()) {
            if (!app.IsString()) return (*what = "installedApps holds a non-text"), false;
            settings->installedApps.insert(app.GetString());
        }
    }
    const Value* config = objectMember(root, "onlineConfig");
    if (!config) return (*what = "onlineConfig is not an object"), false;
    for (const auto& entry : config->GetObject()) {
        if (!entry.value.IsString()) return (*what = "onlineConfig values are texts"), false;
        settings->onlineConfig[entry.name.GetString()] = entry.value.GetString();
    }
    if (!readSeconds(root, "interstitialSeconds", &settings->interstitialSeconds))
        return (*what = "interstitialSeconds is not a number of seconds"), false;
    const Value* video = objectMember(root, "video");
    // The null test has to stay first: it stops the chain before a value that isn't an object is
    // dereferenced.
    if (!video || !readSeconds(*video, "readyAfterSeconds", &settings->videoReadyAfterSeconds) ||
        !readSeconds(*video, "playSeconds", &settings->videoPlaySeconds) ||
        !readFlag(*video, "neverAvailable", &settings->videosNeverAvailable))
        return (*what = "video needs readyAfterSeconds, playSeconds and neverAvailable"), false;
    const Value* mail = objectMember(root, "supportMail");
    if (!mail || !readText(*mail, "to", &settings->supportMailTo) ||
        !readText(*mail, "subject", &settings->supportMailSubject))
        return (*what = "supportMail needs the texts to and subject"), false;
    return true;
}

}  // namespace

std::optional<HostSettings> HostSettings::load(const std::string& path, std::string* error) {
    HostSettings settings;
    std::error_code missing;
    if (!std::filesystem::exists(path, missing)) return settings;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        *error = "cannot read the host settings " + path;
        return std::nullopt;
    }
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    rapidjson::Document document;
    document.Parse(text.c_str(), text.size());
    // The object test protects readAll, whose FindMember calls are valid on objects only. Text
    // such as [1] parses without an error and is turned away here, with no parser message in
    // brackets.
    if (document.HasParseError() || !document.IsObject()) {
        *error =
            "the host settings " + path + " are not a JSON object" +
            (document.HasParseError()
                 ? std::string(" (") + rapidjson::GetParseError_En(document.GetParseError()) + ")"
                 : std::string());
        return std::nullopt;
    }
    std::string what;
    if (!readAll(document, &settings, &what)) {
        *error = "the host settings " + path + ": " + what;
        return std::nullopt;
    }
    return settings;
}
