/*
 * Keeps the installed package in one file-local pointer, unlocked and null until set.
 */
#include "engine/bridge/SharePackage.h"

namespace engine {
namespace {

SharePackage* installed = nullptr;

}  // namespace

SharePackage* SharePackage::getInstance() {
    return installed;
}

void SharePackage::setInstance(SharePackage* package) {
    installed = package;
}

}  // namespace engine
