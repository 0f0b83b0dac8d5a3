#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/resources/SpriteFrame.h"

namespace engine {

// Frames by name, loaded from sprite sheets (".plist" files, see
// docs/formats/sheets.md). Each loaded sheet is remembered by resolved
// full path with the frames it added, so any spelling of a sheet loads or
// unloads the same one, and unloading needs no second read of the file.
// Removing frames never invalidates a sprite showing them: sprites hold their
// own references.
class SpriteFrameCache {
public:
    static SpriteFrameCache& getInstance();

    // Loads the frames of a sheet and their texture (named in the sheet, else
    // the sheet's name with ".png"). A sheet whose frames are all still here
    // is a no-op; after some were removed it loads again. A frame name
    // already present is replaced. False (logged) when the sheet or its
    // texture is missing or malformed; nothing is added then.
    bool addSpriteFramesWithFile(const std::string& plist);
    bool isSpriteFramesWithFileLoaded(const std::string& plist) const;
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);

    // The frame called `name`, or null and a log line.
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    // The same without the log line, for callers that try other sources next.
    SpriteFrame* findSpriteFrame(const std::string& name) const;

    // Drops the frames the sheet added (those still cached under their names)
    // and forgets the sheet, so the next add really reloads. A sheet that is
    // not loaded, or is removed twice, is a no-op.
    void removeSpriteFramesFromFile(const std::string& plist);
    void removeSpriteFrameByName(const std::string& name);
    void removeSpriteFrames();
    // Drops the frames nothing but the cache holds.
    void removeUnusedSpriteFrames();

    std::size_t getSpriteFrameCount() const { return _frames.size(); }

private:
    // The frames a sheet added, by name; the pointers only identify them.
    using SheetFrames = std::vector<std::pair<std::string, const SpriteFrame*>>;

    SpriteFrameCache() = default;
    // Resolved, normalised full path of a sheet; "" when missing.
    static std::string sheetPath(const std::string& plist);
    bool isComplete(const SheetFrames& frames) const;

    std::unordered_map<std::string, RefPtr<SpriteFrame>> _frames;
    std::unordered_map<std::string, SheetFrames> _sheets;  // by full path
};

}  // namespace engine
