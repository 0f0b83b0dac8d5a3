/*
 * Holds one unowned package pointer, null until the host installs one, with no locking.
 */
#include "engine/bridge/VideoAdPackage.h"

namespace engine {
namespace {

VideoAdPackage* installed = nullptr;

}  // namespace

VideoAdPackage* VideoAdPackage::getInstance() {
    return installed;
}

void VideoAdPackage::setInstance(VideoAdPackage* package) {
    installed = package;
}

}  // namespace engine
