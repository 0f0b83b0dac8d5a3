#include "data/QFPropHelpImg.h"

QFPropHelpImg* QFPropHelpImg::create() {
    auto* image = new QFPropHelpImg();
    image->init();
    return engine::autoreleased(image);
}

bool QFPropHelpImg::init() {
    return true;
}
