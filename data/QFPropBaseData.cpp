#include "data/QFPropBaseData.h"

QFPropBaseData* QFPropBaseData::create() {
    auto* data = new QFPropBaseData();
    data->init();
    return engine::autoreleased(data);
}

bool QFPropBaseData::init() {
    return true;
}
