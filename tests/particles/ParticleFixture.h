/*
 * Lets particle tests describe an emitter as a key map, write it out as a plist and read back the
 * quads it draws. A test starts from baseEntries, lays its changes over them using with, and hands
 * the result to writeParticleFile, which also puts the default texture on disk. Once the system is
 * in the scene and frames have been stepped, record walks the scene into the recorder, which then
 * holds the draws of that one visit. base64 and gzip prepare picture bytes for embedding in the
 * plist itself.
 */
#pragma once

#include <zlib.h>

#include <map>
#include <string>
#include <vector>

#include "engine/math/AffineTransform.h"
#include "engine/render/Renderer.h"
#include "render/RenderFixture.h"

namespace particles_test {

// Keeps every quad a frame submits, to read back positions and colours.
class RecordingRenderer : public engine::Renderer {
public:
    struct Draw {
        engine::Texture2D* texture;
        engine::Quad quad;
        engine::BlendMode blend;
        // Averages the four corners, so neither size nor rotation shifts the result: a size 8 quad
        // from (96, 146) to (104, 154) gives (100, 150).
        engine::Vec2 centre() const {
            engine::Vec2 sum;
            for (const engine::Vertex& v : quad)
                sum += v.position;
            return sum / 4.0f;
        }
    };

    // Clearing here keeps successive record() calls from adding up, so draws.size() counts the
    // particles of one visit.
    void beginFrame() override { draws.clear(); }
    void endFrame() override {}
    void drawQuad(engine::Texture2D* texture, const engine::Quad& quad,
                  engine::BlendMode blend) override {
        draws.push_back({texture, quad, blend});
    }
    void pushClipRect(const engine::Rect&) override {}
    void popClipRect() override {}
    void requestCapture(const std::string&, engine::CaptureCallback) override {}
    engine::Size getOutputSize() const override { return {200, 300}; }

    std::vector<Draw> draws;
};

// The render fixture plus particle files written on the fly.
class ParticleFixture : public render_test::RenderFixture {
protected:
    using Entries = std::map<std::string, std::string>;  // key -> plist value element

    // A small gravity emitter: 50 particles living 10 s, additive, still
    // (speed 0, no spread), opaque white, size 8, textured by spark.png.
    static Entries baseEntries() {
        // The negative duration means an emitter without an end. There is no emissionRate, so a
        // test that leaves it out gets one derived from the pool and the life span: 50 / 10 = 5 a
        // second.
        return {
            {"maxParticles", "<integer>50</integer>"},
            {"duration", "<real>-1</real>"},
            {"emitterType", "<integer>0</integer>"},
            {"angle", "<real>90</real>"},
            {"angleVariance", "<real>0</real>"},
            {"speed", "<real>0</real>"},
            {"gravityx", "<real>0</real>"},
            {"gravityy", "<real>0</real>"},
            {"particleLifespan", "<real>10</real>"},
            {"startParticleSize", "<real>8</real>"},
            {"finishParticleSize", "<real>8</real>"},
            {"startColorRed", "<real>1</real>"},
            {"startColorGreen", "<real>1</real>"},
            {"startColorBlue", "<real>1</real>"},
            {"startColorAlpha", "<real>1</real>"},
            {"finishColorRed", "<real>1</real>"},
            {"finishColorGreen", "<real>1</real>"},
            {"finishColorBlue", "<real>1</real>"},
            {"finishColorAlpha", "<real>1</real>"},
            {"blendFuncSource", "<integer>770</integer>"},
            {"blendFuncDestination", "<integer>1</integer>"},
            {"textureFileName", "<string>spark.png</string>"},
        };
    }

    // `entries` with `changes` put over them.
    static Entries with(Entries entries, const Entries& changes) {
        // The map came in by value, so the caller's copy stays as it was. Indexing replaces a key
        // that exists and adds one that doesn't; removing a key has to be done by the test itself.
        for (const auto& [key, value] : changes)
            entries[key] = value;
        return entries;
    }

    // Values are pasted in as ready-made elements without escaping, which is what lets a test give
    // a key the wrong type, such as an array where a number belongs.
    static std::string plistText(const Entries& entries) {
        std::string text =
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n";
        for (const auto& [key, value] : entries)
            text += "  <key>" + key + "</key>" + value + "\n";
        return text + "</dict>\n</plist>\n";
    }

    // Writes Particle/<name> and, unless told otherwise, Particle/spark.png.
    std::string writeParticleFile(const std::string& name, const Entries& entries) {
        // Written on each call, whichever texture the entries name. Plain white leaves the drawn
        // colour to the particle's own settings.
        writeSolidImage("Particle/spark.png", 4, 4, {255, 255, 255, 255});
        return writeText("Particle/" + name, plistText(entries));
    }

    // Renders the scene's current state into the recorder (no frame step).
    void record() {
        recorder.beginFrame();
        scene->visit(&recorder, engine::AffineTransform::identity());
    }

    static std::string base64(const std::vector<std::uint8_t>& bytes) {
        static const char* alphabet =
            "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
        std::string out;
        // Three bytes form 24 bits, cut into four 6-bit indexes; a missing byte counts as zero
        // bits and its character becomes '='. The single byte 77 gives indexes 19 and 16, hence
        // "TQ==".
        for (std::size_t i = 0; i < bytes.size(); i += 3) {
            const std::uint32_t chunk =
                (static_cast<std::uint32_t>(bytes[i]) << 16) |
                (i + 1 < bytes.size() ? static_cast<std::uint32_t>(bytes[i + 1]) << 8 : 0u) |
                (i + 2 < bytes.size() ? static_cast<std::uint32_t>(bytes[i + 2]) : 0u);
            out += alphabet[(chunk >> 18) & 63];
            out += alphabet[(chunk >> 12) & 63];
            out += i + 1 < bytes.size() ? alphabet[(chunk >> 6) & 63] : '=';
            out += i + 2 < bytes.size() ? alphabet[chunk & 63] : '=';
        }
        return out;
    }

    static std::vector<std::uint8_t> gzip(const std::vector<std::uint8_t>& data) {
        z_stream stream{};
        // 15 window bits is zlib's largest window, and the added 16 makes it write a gzip header
        // and trailer instead of its own.
        EXPECT_EQ(
            deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY),
            Z_OK);
        // deflateBound needs the initialised stream, as the bound depends on its settings. With
        // room for the worst case, the single Z_FINISH call below can reach the end of the stream.
        std::vector<std::uint8_t> out(deflateBound(&stream, static_cast<uLong>(data.size())) + 32);
        stream.next_in = const_cast<Bytef*>(data.data());
        stream.avail_in = static_cast<uInt>(data.size());
        stream.next_out = out.data();
        stream.avail_out = static_cast<uInt>(out.size());
        EXPECT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
        out.resize(stream.total_out);
        deflateEnd(&stream);
        return out;
    }

    RecordingRenderer recorder;
};

}  // namespace particles_test
