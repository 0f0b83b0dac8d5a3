/*
 * Creates a help-picture record with id 0 and empty names, for the caller to fill in.
 */
#include "data/QFPropHelpImg.h"

QFPropHelpImg* QFPropHelpImg::create() {
    return engine::createWith(new QFPropHelpImg(), &QFPropHelpImg::init);
}

bool QFPropHelpImg::init() {
    return true;
}
