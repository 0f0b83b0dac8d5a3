/*
 * Builds a tool-bar record by pairing the protected constructor with `init` through `createWith`.
 */
#include "data/QFNowPropStutas.h"

QFNowPropStutas* QFNowPropStutas::create() {
    return engine::createWith(new QFNowPropStutas(), &QFNowPropStutas::init);
}

bool QFNowPropStutas::init() {
    return true;
}
