/*
 * Turns a particle plist into an emitter configuration plus a texture. The dictionary is read
 * through a small helper that remembers whether any key was bad, so the settings can be read
 * straight through with fallbacks and checked once at the end. Only then is the texture looked
 * for, first as a file and then as image data inside the plist. A result is returned only when
 * both the settings and a texture are present.
 */
#include "engine/particles/ParticleFile.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/resources/PlistReader.h"
#include "engine/resources/TextureCache.h"
#include "engine/util/Base64.h"
#include "engine/util/Inflate.h"

namespace engine {
namespace {

constexpr std::uint8_t kPngSignature[] = {0x89, 'P', 'N', 'G'};

// Reads numbers from the plist's dictionary; the first bad key is logged and
// makes the whole file fail.
class Keys {
public:
    // Both arguments are kept by reference, so the dictionary and the source name must outlive
    // this object.
    Keys(const ValueMap& map, const std::string& source) : _map(map), _source(source) {}

    bool ok() const { return _ok; }
    void fail(const std::string& key, const char* why) {
        // Later failures stay silent, so one damaged file gives one line from here, while the
        // failed state sticks.
        if (_ok) log("ParticleFile: %s: %s: %s", _source.c_str(), key.c_str(), why);
        _ok = false;
    }
    bool has(const std::string& key) const { return _map.contains(key); }
    const Value* find(const std::string& key) const { return _map.find(key); }

    float number(const std::string& key, float fallback) {
        const Value* value = _map.find(key);
        // An absent key is not an error; only a present but unreadable one fails the file.
        if (!value) return fallback;
        double result = 0.0;
        switch (value->getType()) {
            case Value::Type::Integer:
            case Value::Type::Real:
            case Value::Type::Boolean:
                result = value->asDouble();
                break;
            case Value::Type::String: {
                const std::string text = value->asString();
                // The whole text must be consumed, so "12px" fails although it starts with a
                // number. from_chars also ignores the locale, which keeps "0.5" readable where the
                // decimal sign is a comma, and it accepts no leading space or plus sign.
                const auto [end, error] =
                    std::from_chars(text.data(), text.data() + text.size(), result);
                if (error != std::errc() || end != text.data() + text.size()) {
                    fail(key, "not a number");
                    return fallback;
                }
                break;
            }
            default:
                fail(key, "not a number");
                return fallback;
        }
        // from_chars accepts "inf" and "nan", so they are turned away here. The limit of 1e9 also
        // keeps the later conversions to int within a 32-bit range.
        if (!std::isfinite(result) || std::fabs(result) > 1e9) {
            fail(key, "number out of range");
            return fallback;
        }
        return static_cast<float>(result);
    }

    Vec2 vec(const std::string& prefix, float fallback = 0.0f) {
        return {number(prefix + "x", fallback), number(prefix + "y", fallback)};
    }

    ParticleSystem::Rgba color(const std::string& prefix) {
        return {number(prefix + "Red", 0.0f), number(prefix + "Green", 0.0f),
                number(prefix + "Blue", 0.0f), number(prefix + "Alpha", 0.0f)};
    }

    // An enumeration stored as a number: its value if in [0, count), else
    // `fallback` when absent; out of range fails.
    int choice(const std::string& key, int count, int fallback) {
        if (!has(key)) return fallback;
        const float value = number(key, 0.0f);
        const int index = static_cast<int>(value);
        // Converting back exposes fractions: 1.5 becomes index 1, which differs from 1.5 and
        // fails.
        if (static_cast<float>(index) != value || index < 0 || index >= count) {
            fail(key, "unknown value");
            return fallback;
        }
        return index;
    }

private:
    const ValueMap& _map;
    const std::string& _source;
    bool _ok = true;
};

// The image file bytes of textureImageData: Base64 text (or plist data) of a
// gzip- or zlib-compressed image; an uncompressed PNG is taken as it is.
std::optional<std::vector<std::uint8_t>> embeddedImage(const Value& value) {
    std::optional<std::vector<std::uint8_t>> bytes;
    if (value.getType() == Value::Type::Data)
        bytes = value.asBytes();
    else if (value.getType() == Value::Type::String)
        bytes = Base64::decode(value.asString());
    if (!bytes || bytes->empty()) return std::nullopt;
    // The size is tested first so that the comparison can't read past the end of a short buffer.
    if (bytes->size() >= sizeof kPngSignature &&
        std::equal(std::begin(kPngSignature), std::end(kPngSignature), bytes->begin()))
        return bytes;
    return Inflate::decompress(*bytes);
}

}  // namespace

std::optional<ParticleFile::Contents> ParticleFile::read(const std::string& name) {
    FileUtils& files = FileUtils::getInstance();
    const std::string fullPath = files.fullPathForFilename(name);
    if (fullPath.empty()) {
        log("ParticleFile: can't find %s", name.c_str());
        return std::nullopt;
    }
    const Value root = PlistReader::readFile(fullPath);
    // A null root returns without a line here; the message below is for a root that was read but
    // has another type.
    if (root.getType() != Value::Type::Dictionary) {
        if (!root.isNull()) log("ParticleFile: %s: the root is not a dictionary", fullPath.c_str());
        return std::nullopt;
    }
    Keys keys(root.asValueMap(), fullPath);
    Contents contents;
    ParticleSystem::Config& c = contents.config;

    if (!keys.has("maxParticles")) keys.fail("maxParticles", "missing");
    const float maxParticles = keys.number("maxParticles", 0.0f);
    // A missing key has already failed above and reads as 0, so it lands here too, but only the
    // "missing" reason is logged.
    if (maxParticles < 1.0f || maxParticles > static_cast<float>(kMaxParticles))
        keys.fail("maxParticles", ("outside 1.." + std::to_string(kMaxParticles)).c_str());
    c.maxParticles = static_cast<int>(maxParticles);

    c.duration = keys.number("duration", ParticleSystem::Config::kDurationInfinity);
    // Every negative duration is folded into the one endless value.
    if (c.duration < 0.0f) c.duration = ParticleSystem::Config::kDurationInfinity;
    c.mode = keys.choice("emitterType", 2, 0) == 0 ? ParticleSystem::EmitterMode::Gravity
                                                   : ParticleSystem::EmitterMode::Radius;
    // The stored number is cast straight to the enumeration, so the order of its enumerators is
    // part of the file format. choice limits it to 0, 1 or 2.
    c.positionType = static_cast<ParticleSystem::PositionType>(keys.choice("positionType", 3, 0));
    // Pictures carry straight alpha, so only the destination factor matters:
    // ONE (1) adds light; anything else blends normally.
    c.blend = keys.number("blendFuncDestination", 771.0f) == 1.0f ? BlendMode::Additive
                                                                  : BlendMode::Normal;

    c.angle = keys.number("angle", 0.0f);
    c.angleVar = keys.number("angleVariance", 0.0f);
    c.life = keys.number("particleLifespan", 0.0f);
    c.lifeVar = keys.number("particleLifespanVariance", 0.0f);
    c.startSize = keys.number("startParticleSize", 0.0f);
    c.startSizeVar = keys.number("startParticleSizeVariance", 0.0f);
    // Without a final size the marker value is stored, and emitParticle then sets no size change.
    // A stored 0 is different: the particle shrinks to nothing.
    c.endSize = keys.number("finishParticleSize", ParticleSystem::Config::kEndSizeEqualsStart);
    c.endSizeVar = keys.number("finishParticleSizeVariance", 0.0f);
    c.startSpin = keys.number("rotationStart", 0.0f);
    c.startSpinVar = keys.number("rotationStartVariance", 0.0f);
    c.endSpin = keys.number("rotationEnd", 0.0f);
    c.endSpinVar = keys.number("rotationEndVariance", 0.0f);
    c.startColor = keys.color("startColor");
    c.startColorVar = keys.color("startColorVariance");
    c.endColor = keys.color("finishColor");
    c.endColorVar = keys.color("finishColorVariance");
    c.posVar = keys.vec("sourcePositionVariance");

    c.gravity = keys.vec("gravity");
    c.speed = keys.number("speed", 0.0f);
    c.speedVar = keys.number("speedVariance", 0.0f);
    c.radialAccel = keys.number("radialAcceleration", 0.0f);
    c.radialAccelVar = keys.number("radialAccelVariance", 0.0f);
    c.tangentialAccel = keys.number("tangentialAcceleration", 0.0f);
    c.tangentialAccelVar = keys.number("tangentialAccelVariance", 0.0f);

    // The larger-named radius is the start and the smaller-named one the end, so particles usually
    // spiral inwards. Nothing here enforces that maxRadius exceeds minRadius.
    c.startRadius = keys.number("maxRadius", 0.0f);
    c.startRadiusVar = keys.number("maxRadiusVariance", 0.0f);
    c.endRadius = keys.number("minRadius", 0.0f);
    c.endRadiusVar = keys.number("minRadiusVariance", 0.0f);
    c.rotatePerSecond = keys.number("rotatePerSecond", 0.0f);
    c.rotatePerSecondVar = keys.number("rotatePerSecondVariance", 0.0f);

    // Without a rate, the pool is refilled once per life span.
    c.emissionRate = keys.number("emissionRate", 0.0f);
    // With 100 particles and a life of 2 seconds this gives 50 per second. A life of 0 or less
    // would make the division meaningless, so the rate becomes 0 and update emits nothing.
    if (c.emissionRate <= 0.0f)
        c.emissionRate = c.life > 0.0f ? static_cast<float>(c.maxParticles) / c.life : 0.0f;

    const Value* textureName = keys.find("textureFileName");
    // The type is checked before ok() is tested, so a name of the wrong type rejects the file
    // instead of falling through to the embedded picture.
    if (textureName && textureName->getType() != Value::Type::String)
        keys.fail("textureFileName", "not a string");
    // Stopping before the texture work keeps a malformed file from adding a picture to the cache.
    if (!keys.ok()) return std::nullopt;

    // The picture: a file next to the plist, then through the search paths,
    // then the copy embedded in the plist.
    TextureCache& cache = TextureCache::getInstance();
    // For "fx/snow.plist" this keeps "fx/". With no slash, npos + 1 wraps to 0 and the directory
    // is empty.
    const std::string directory = fullPath.substr(0, fullPath.find_last_of('/') + 1);
    const std::string fileName = textureName ? textureName->asString() : "";
    if (!fileName.empty()) {
        const std::string besidePlist =
            files.isAbsolutePath(fileName) ? fileName : directory + fileName;
        // A file beside the plist wins over one of the same name in the search paths. If the
        // chosen file exists but can't be loaded, the texture stays null and the embedded copy is
        // tried next.
        if (files.isFileExist(besidePlist))
            contents.texture = cache.addImage(besidePlist);
        else if (files.isFileExist(fileName))
            contents.texture = cache.addImage(fileName);
    }
    if (!contents.texture) {
        if (const Value* data = keys.find("textureImageData")) {
            // The key stands for the path the picture would have beside the plist, so plists in
            // one directory that name the same picture share one texture. Without a name, the
            // plist's own path makes the key unique to it.
            const std::string key =
                fileName.empty() ? fullPath + "#textureImageData" : directory + fileName;
            // Asking the cache first avoids decoding and decompressing the data again on a
            // repeated read.
            contents.texture = cache.getTextureForKey(key);
            if (!contents.texture) {
                const auto image = embeddedImage(*data);
                if (!image) {
                    log("ParticleFile: %s: textureImageData is not Base64 of a compressed image",
                        fullPath.c_str());
                    return std::nullopt;
                }
                // The bytes unpacked but may still not be a readable image; a null result is
                // caught by the check below.
                contents.texture = cache.addImageData(image->data(), image->size(), key);
            }
        }
    }
    if (!contents.texture) {
        log("ParticleFile: %s: no usable texture (%s)", fullPath.c_str(), fileName.c_str());
        return std::nullopt;
    }
    return contents;
}

}  // namespace engine
