/*
 * Keeps sprite frames by name and remembers which frames each sheet brought in. Loading resolves
 * the sheet's path, reads its plist, loads the texture beside it and checks every entry before the
 * shared frame map is touched. The map holds the references, while the sheet records hold plain
 * pointers to compare with it. That comparison decides whether a sheet still counts as loaded and
 * which names unloading may remove. Removing or replacing single frames leaves the records alone,
 * so the affected sheet shows up as incomplete and is read again on the next add.
 */
#include "engine/resources/SpriteFrameCache.h"

#include <filesystem>
#include <optional>

#include "engine/base/Log.h"
#include "engine/base/Singleton.h"
#include "engine/files/FileUtils.h"
#include "engine/resources/PlistReader.h"
#include "engine/resources/TextureCache.h"

namespace engine {
namespace {

// A number field of a frame: absent gives `fallback`; present but not a
// number gives nothing.
std::optional<float> numberField(const ValueMap& frame, const char* key, float fallback) {
    // The type must be a number as it stands: a string such as "12" is refused, not converted.
    const Value* value = frame.find(key);
    if (!value) return fallback;
    if (value->getType() != Value::Type::Integer && value->getType() != Value::Type::Real)
        return std::nullopt;
    return value->asFloat();
}

// One frame entry of a sheet, checked against the texture; null when invalid.
SpriteFrame* parseFrame(const ValueMap& entry, Texture2D* texture) {
    // The fallbacks for the position and size lie outside the accepted range, so a missing field
    // is rejected by the same test as a bad one.
    const auto x = numberField(entry, "x", -1.0f);
    const auto y = numberField(entry, "y", -1.0f);
    const auto width = numberField(entry, "width", 0.0f);
    const auto height = numberField(entry, "height", 0.0f);
    if (!x || !y || !width || !height || *x < 0.0f || *y < 0.0f || *width <= 0.0f ||
        *height <= 0.0f)
        return nullptr;
    const Value* rotatedValue = entry.find("rotated");
    if (rotatedValue && rotatedValue->getType() != Value::Type::Boolean) return nullptr;
    const bool rotated = rotatedValue && rotatedValue->asBool();
    // The stored region is turned on its side for a rotated frame.
    const float storedW = rotated ? *height : *width;
    const float storedH = rotated ? *width : *height;
    // A 60 × 20 frame rotated at x 1000 fits a texture 1024 wide, because it takes only 20 pixels
    // across; unrotated it would reach 1060.
    if (*x + storedW > static_cast<float>(texture->getPixelsWide()) ||
        *y + storedH > static_cast<float>(texture->getPixelsHigh()))
        return nullptr;

    // Without trim and source fields the frame counts as untrimmed: no offset, and an original
    // size equal to its own.
    const auto trimX = numberField(entry, "trimX", 0.0f);
    const auto trimY = numberField(entry, "trimY", 0.0f);
    const auto sourceW = numberField(entry, "sourceWidth", *width);
    const auto sourceH = numberField(entry, "sourceHeight", *height);
    if (!trimX || !trimY || !sourceW || !sourceH || *trimX < 0.0f || *trimY < 0.0f ||
        *trimX + *width > *sourceW || *trimY + *height > *sourceH)
        return nullptr;
    // The sheet counts the trim from the top; frames keep it from the bottom.
    const Vec2 trimOffset{*trimX, *sourceH - *trimY - *height};
    // With sourceHeight 100, trimY 10 and height 60, the offset from the bottom is 30. The
    // rectangle keeps its upright size even when rotated.
    return SpriteFrame::create(texture, Rect{*x, *y, *width, *height}, rotated, trimOffset,
                               Size{*sourceW, *sourceH});
}

}  // namespace

SpriteFrameCache& SpriteFrameCache::getInstance() {
    return *Singleton<SpriteFrameCache>::getUntilExit([] { return new SpriteFrameCache(); });
}

// Normalising works on the text alone: "ui/../ui/a.plist" becomes "ui/a.plist", and symbolic links
// are not followed.
std::string SpriteFrameCache::sheetPath(const std::string& plist) {
    const std::string fullPath = FileUtils::getInstance().fullPathForFilename(plist);
    if (fullPath.empty()) return {};
    return std::filesystem::path(fullPath).lexically_normal().string();
}

// Compares pointers as well as names, so a frame replaced by another under the same name makes the
// sheet incomplete just as a removed one does.
bool SpriteFrameCache::isComplete(const SheetFrames& frames) const {
    for (const auto& [name, frame] : frames) {
        auto it = _frames.find(name);
        if (it == _frames.end() || it->second.get() != frame) return false;
    }
    return true;
}

// A missing sheet has an empty path, which is never a key here because loading stops before
// recording one.
bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& plist) const {
    auto it = _sheets.find(sheetPath(plist));
    return it != _sheets.end() && isComplete(it->second);
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    const std::string path = sheetPath(plist);
    if (path.empty()) {
        log("SpriteFrameCache: sheet %s not found", plist.c_str());
        return false;
    }
    auto loaded = _sheets.find(path);
    if (loaded != _sheets.end() && isComplete(loaded->second)) return true;

    const Value root = PlistReader::readFile(path);
    if (root.isNull()) return false;  // logged by the reader
    const Value* frames = root.asValueMap().find("frames");
    if (!frames || frames->getType() != Value::Type::Dictionary) {
        log("SpriteFrameCache: sheet %s has no frames dictionary", plist.c_str());
        return false;
    }
    const std::filesystem::path sheet(path);
    std::string textureName =
        root.asValueMap().at("metadata").asValueMap().at("texture").asString();
    // A sheet ui.plist falls back to ui.png.
    if (textureName.empty()) textureName = sheet.stem().string() + ".png";
    // The texture name is taken relative to the sheet's own directory.
    Texture2D* texture =
        TextureCache::getInstance().addImage((sheet.parent_path() / textureName).string());
    if (!texture) {
        log("SpriteFrameCache: sheet %s: texture %s cannot be loaded", plist.c_str(),
            textureName.c_str());
        return false;
    }

    // Frames wait here, each with a reference, until the last entry has passed. One bad entry then
    // returns with the cache unchanged.
    std::vector<std::pair<std::string, RefPtr<SpriteFrame>>> parsed;
    for (const auto& [name, entry] : frames->asValueMap()) {
        SpriteFrame* frame = entry.getType() == Value::Type::Dictionary
                                 ? parseFrame(entry.asValueMap(), texture)
                                 : nullptr;
        if (!frame) {
            log("SpriteFrameCache: sheet %s: frame %s is malformed or outside the texture",
                plist.c_str(), name.c_str());
            return false;
        }
        parsed.emplace_back(name, frame);
    }
    SheetFrames added;
    for (auto& [name, frame] : parsed) {
        // The pointer has to be noted before the next line moves the reference away.
        added.emplace_back(name, frame.get());
        // Taking over a name that another sheet added makes that sheet incomplete.
        _frames.insert_or_assign(name, std::move(frame));
    }
    _sheets.insert_or_assign(path, std::move(added));
    return true;
}

// A frame added this way belongs to no sheet's record. If it takes the name of a sheet's frame,
// unloading that sheet leaves it in place.
void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (!frame) {
        log("SpriteFrameCache: null frame for %s ignored", name.c_str());
        return;
    }
    _frames.insert_or_assign(name, RefPtr<SpriteFrame>(frame));
}

// The pointer is borrowed; a caller that keeps it past a removal needs its own reference.
SpriteFrame* SpriteFrameCache::findSpriteFrame(const std::string& name) const {
    auto it = _frames.find(name);
    return it == _frames.end() ? nullptr : it->second.get();
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    SpriteFrame* frame = findSpriteFrame(name);
    if (!frame) log("SpriteFrameCache: frame %s not found", name.c_str());
    return frame;
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist) {
    auto sheet = _sheets.find(sheetPath(plist));
    if (sheet == _sheets.end()) return;
    for (const auto& [name, frame] : sheet->second) {
        // A later sheet may have replaced the name; that frame stays.
        auto it = _frames.find(name);
        if (it != _frames.end() && it->second.get() == frame) _frames.erase(it);
    }
    // Erased only after the loop, which walks the list stored in this entry.
    _sheets.erase(sheet);
}

// The sheet's record stays and no longer matches, so adding the sheet again reloads it.
void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    _frames.erase(name);
}

void SpriteFrameCache::removeSpriteFrames() {
    _frames.clear();
    _sheets.clear();
}

// A count of 1 is the map's own reference; the plain pointers in the sheet records do not add to
// it.
void SpriteFrameCache::removeUnusedSpriteFrames() {
    std::erase_if(_frames,
                  [](const auto& entry) { return entry.second->getReferenceCount() == 1; });
}

}  // namespace engine
