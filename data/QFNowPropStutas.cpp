#include "data/QFNowPropStutas.h"

QFNowPropStutas* QFNowPropStutas::create() {
    auto* status = new QFNowPropStutas();
    status->init();
    return engine::autoreleased(status);
}

bool QFNowPropStutas::init() {
    return true;
}
