// Feeds arbitrary bytes to the bitmap font reader as "font.fnt", with a blank
// 512 x 512 picture for every page it names inside the font's folder, and
// lays a few lines out with it (wrapped, kerned, centred, with Chinese text).
#include <filesystem>
#include <string>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/files/FileUtils.h"
#include "engine/resources/TextureCache.h"
#include "engine/text/BitmapFont.h"
#include "engine/text/LabelBMFont.h"
#include "fuzz/support/BlankPicture.h"
#include "fuzz/support/FuzzFolder.h"
#include "fuzz/support/FuzzTargets.h"

namespace fuzz {

int fuzzBitmapFont(const std::uint8_t* data, std::size_t size) {
    static const FuzzFolder resources("font");
    engine::Log::setConsole(false);
    engine::FileUtils::getInstance().setResourceRoot(resources.path().string());
    resources.clear();
    resources.write("font.fnt", asText(data, size));

    const engine::RefPtr<engine::BitmapFont> font(
        engine::BitmapFont::parse(asText(data, size), resources.withSlash(), "fuzz.fnt"));
    if (font) {
        font->release();  // parse hands over its reference
        for (char32_t c : U"AVa v1,你好\n") {
            font->findGlyph(c);
            font->getKerning(c, U'V');
        }
        for (const std::string& page : font->getPagePaths()) {
            const std::filesystem::path path(page);
            if (path.parent_path() == resources.path() && path.filename() != "font.fnt")
                saveBlankPng(page, 512, 512);
        }
    }

    engine::BitmapFont::purgeCache();
    if (engine::LabelBMFont* label =
            engine::LabelBMFont::create("The doctor AV, 1 2 3\nsecond line 你好", "font.fnt",
                                        120.0f, engine::TextAlignment::Center)) {
        label->setString("");
        label->setString("Wavy text that wraps and wraps");
        label->setMaxLineWidth(0.0f);
        label->getContentSize();
    }
    engine::AutoreleasePool::getInstance().clear();
    engine::BitmapFont::purgeCache();
    engine::TextureCache::getInstance().removeAllTextures();
    return 0;
}

}  // namespace fuzz
