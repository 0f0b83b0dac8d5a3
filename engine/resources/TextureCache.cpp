/*
 * Keeps decoded textures in one map and hands out raw pointers to objects whose references the map
 * holds. Calls that take a name first go through findKey, which turns the caller's spelling into a
 * map key, before the map is read, filled or erased. Loading from a file reuses an existing entry,
 * while loading from memory replaces it.
 */
#include "engine/resources/TextureCache.h"

#include <filesystem>

#include "engine/base/Log.h"
#include "engine/base/Singleton.h"
#include "engine/files/FileUtils.h"

namespace engine {

TextureCache& TextureCache::getInstance() {
    return *Singleton<TextureCache>::getUntilExit([] { return new TextureCache(); });
}

// Stored keys are tried before the file system, so a texture added from memory as "avatar" is
// found without any such file, and it wins over a file of that name.
std::string TextureCache::findKey(const std::string& keyOrName) const {
    if (_textures.count(keyOrName)) return keyOrName;
    const std::string fullPath = FileUtils::getInstance().fullPathForFilename(keyOrName);
    if (fullPath.empty()) return {};
    // Normalising works on the text alone: "/res/x/../a.png" becomes "/res/a.png", while symbolic
    // links are not resolved.
    return std::filesystem::path(fullPath).lexically_normal().string();
}

Texture2D* TextureCache::addImage(const std::string& name) {
    const std::string key = findKey(name);
    if (key.empty()) {
        log("TextureCache: image %s not found", name.c_str());
        return nullptr;
    }
    auto it = _textures.find(key);
    if (it != _textures.end()) return it->second.get();
    Texture2D* texture = Texture2D::createWithFile(key);
    if (!texture) return nullptr;
    _textures.emplace(key, texture);
    return texture;
}

Texture2D* TextureCache::addImageData(const void* data, std::size_t size, const std::string& key) {
    Texture2D* texture = Texture2D::createWithImageData(data, size);
    if (!texture) {
        log("TextureCache: image data for %s not decodable", key.c_str());
        return nullptr;
    }
    texture->setSourceName(key);
    // With plain emplace a duplicate key would keep the old texture.
    _textures.insert_or_assign(key, RefPtr<Texture2D>(texture));
    return texture;
}

Texture2D* TextureCache::getTextureForKey(const std::string& keyOrName) const {
    auto it = _textures.find(findKey(keyOrName));
    return it == _textures.end() ? nullptr : it->second.get();
}

void TextureCache::removeTextureForKey(const std::string& keyOrName) {
    _textures.erase(findKey(keyOrName));
}

void TextureCache::removeTexture(const Texture2D* texture) {
    std::erase_if(_textures,
                  [texture](const auto& entry) { return entry.second.get() == texture; });
}

void TextureCache::removeUnusedTextures() {
    // Frames hold their textures, so a texture of a cached frame has more than
    // the cache's one reference.
    std::erase_if(_textures,
                  [](const auto& entry) { return entry.second->getReferenceCount() == 1; });
}

void TextureCache::removeAllTextures() {
    _textures.clear();
}

}  // namespace engine
