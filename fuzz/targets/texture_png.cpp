// Feeds arbitrary bytes to the texture loader as a picture file and checks
// that whatever it accepts has pixels.
#include <SDL.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/resources/Texture2D.h"
#include "fuzz/support/FuzzFolder.h"
#include "fuzz/support/FuzzTargets.h"

namespace fuzz {

int fuzzTexturePng(const std::uint8_t* data, std::size_t size) {
    static const FuzzFolder folder("png");
    engine::Log::setConsole(false);
    folder.write("picture.png", asText(data, size));
    engine::Texture2D* texture =
        engine::Texture2D::createWithFile(folder.withSlash() + "picture.png");
    if (texture) {
        if (texture->getPixelsWide() <= 0 || texture->getPixelsHigh() <= 0 ||
            !texture->getSurface()->pixels)
            fail("a decoded picture has no pixels");
    }
    engine::AutoreleasePool::getInstance().clear();
    return 0;
}

}  // namespace fuzz
