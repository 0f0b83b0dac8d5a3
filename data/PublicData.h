#pragma once

#include <string>
#include <vector>

#include "data/GamePublicData.h"
#include "engine/base/Ref.h"

// The promoted apps of "Promote_Data.json", sorted by their Android order;
// entries without an order come last.
class PublicData : public engine::Ref {
public:
    // Stands in for a missing or zero order.
    static constexpr int kUnorderedOrder = 10000;

    static PublicData* getInstance();
    // Drops the instance and its list (tests start each case afresh).
    static void destroyInstance();

    // Reloads the list: a copy delivered by the resource update wins over the
    // one in "Config/".
    void initData();
    const std::vector<GamePublicData>& getData() const { return _data; }
    // Lookups by English name; empty or 0 for an unknown name.
    std::string getTargetPlatformString(const std::string& name) const;
    int getTargetOlatformOrder(const std::string& name) const;
    std::string getOpenStoreString(const std::string& name) const;

    // Smaller Android order first.
    static bool CompId(const GamePublicData& a, const GamePublicData& b);

private:
    PublicData() = default;
    const GamePublicData* findByName(const std::string& name) const;

    std::vector<GamePublicData> _data;
};
