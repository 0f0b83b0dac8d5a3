#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>

#include "engine/base/RefPtr.h"
#include "engine/resources/Texture2D.h"

namespace engine {

// The shared store of loaded images. File images are keyed by their resolved
// full path, so every spelling of one file ("ImgRes/a.png", an absolute path,
// "ImgRes/x/../a.png") finds one entry; images added from memory are keyed by
// the caller's key. Removing an entry never invalidates a texture in use:
// nodes and frames hold their own references, and the next load of the same
// path decodes the file again.
class TextureCache {
public:
    static TextureCache& getInstance();

    // The cached texture for `name` (relative through the search paths, or
    // absolute), loading it on the first call. Null and a log line when the
    // file is missing or undecodable.
    Texture2D* addImage(const std::string& name);
    // Decodes the image file held in `data` and stores it under `key`,
    // replacing any earlier texture of that key. Null and a log line when
    // undecodable.
    Texture2D* addImageData(const void* data, std::size_t size, const std::string& key);
    // The cached texture for a key or file name, or null; never loads.
    Texture2D* getTextureForKey(const std::string& keyOrName) const;

    // Drops the entry for a key or file name; absent keys are a no-op.
    void removeTextureForKey(const std::string& keyOrName);
    void removeTexture(const Texture2D* texture);
    // Drops the textures nothing but the cache holds. A texture referenced by
    // a cached sprite frame is held, so the frame cache stays drawable.
    void removeUnusedTextures();
    void removeAllTextures();

    std::size_t getTextureCount() const { return _textures.size(); }

private:
    TextureCache() = default;
    // The map key for `keyOrName`: itself when stored under that key, else the
    // normalised full path of the file, or "" when neither exists.
    std::string findKey(const std::string& keyOrName) const;

    std::unordered_map<std::string, RefPtr<Texture2D>> _textures;
};

}  // namespace engine
