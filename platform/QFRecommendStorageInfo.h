#pragma once

#include <string>

#include "engine/base/Ref.h"

// One promoted app of the studio's list, as the promotion index keeps it: the
// app's package id (the list's key), its name, the corner icon and the big
// picture (where to fetch them and the file each was stored under in the
// writable folder, empty until downloaded) and its store link. `listed` says
// the app was in the server's list of this run (not stored); `ready` that
// both pictures are on disk and valid.
class QFRecommendStorageInfo : public engine::Ref {
public:
    static QFRecommendStorageInfo* create();

    std::string id;
    std::string name;
    std::string triImgUrl;
    std::string triImgFile;
    std::string rectImgUrl;
    std::string rectImgFile;
    std::string recomUrl;
    bool listed = false;
    bool ready = false;

private:
    QFRecommendStorageInfo() = default;
};
