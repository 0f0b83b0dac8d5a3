/*
 * Loads the promoted apps from JSON into one sorted list and answers lookups by English name from
 * it. The constructor loads nothing, so lookups find no entry until initData() has run. They all
 * share findByName(), a linear search, and turn its null result into their own empty value.
 */
#include "data/PublicData.h"

#include <algorithm>

#include "data/JsonFields.h"
#include "engine/base/Singleton.h"
#include "engine/files/FileUtils.h"

namespace {

// getInt() gives 0 for a missing or non-integer order, which would sort such an entry to the
// front; 0 becomes 10000 here, while 3 stays 3.
int orderOrLast(int order) {
    return order == 0 ? PublicData::kUnorderedOrder : order;
}

}  // namespace

PublicData* PublicData::getInstance() {
    return engine::Singleton<PublicData>::get([] { return new PublicData(); });
}

void PublicData::destroyInstance() {
    engine::Singleton<PublicData>::destroy();
}

bool PublicData::CompId(const GamePublicData& a, const GamePublicData& b) {
    return a.Android_Order < b.Android_Order;
}

void PublicData::initData() {
    _data.clear();
    const char* name = "Promote_Data.json";
    if (!engine::FileUtils::getInstance().isFileExist(name)) name = "Config/Promote_Data.json";
    JsonFields::forEachElement(name, [this](const rapidjson::Value& object) {
        GamePublicData entry;
        entry.ID = JsonFields::getInt(object, "ID");
        entry.Icon = JsonFields::getString(object, "Icon");
        entry.Name_EN = JsonFields::getString(object, "Name_EN");
        entry.Name_CN = JsonFields::getString(object, "Name_CN");
        entry.New_GemNumber = JsonFields::getInt(object, "New_GemNumber");
        entry.GemNumber = JsonFields::getInt(object, "GemNumber");
        entry.Android = JsonFields::getString(object, "Android");
        entry.Android_Order = orderOrLast(JsonFields::getInt(object, "Android_Order"));
        entry.WinPhone = JsonFields::getString(object, "WinPhone");
        entry.WinPhone_Order = orderOrLast(JsonFields::getInt(object, "WinPhone_Order"));
        _data.push_back(std::move(entry));
    });
    // Stable, so entries with equal orders, among them those moved to 10000, keep their order in
    // the file.
    std::stable_sort(_data.begin(), _data.end(), CompId);
}

const GamePublicData* PublicData::findByName(const std::string& name) const {
    const auto found = std::find_if(_data.begin(), _data.end(), [&](const GamePublicData& entry) {
        return entry.Name_EN == name;
    });
    // Points into _data, so it must not be kept across an initData(). Of several entries with one
    // name the first in sorted order is found.
    return found == _data.end() ? nullptr : &*found;
}

std::string PublicData::getTargetPlatformString(const std::string& name) const {
    const GamePublicData* entry = findByName(name);
    return entry ? entry->Android : std::string();
}

int PublicData::getTargetOlatformOrder(const std::string& name) const {
    const GamePublicData* entry = findByName(name);
    // A known app without an order gives 10000 here, not 0.
    return entry ? entry->Android_Order : 0;
}

std::string PublicData::getOpenStoreString(const std::string& name) const {
    const GamePublicData* entry = findByName(name);
    return entry ? "market://details?id=" + entry->Android : std::string();
}
